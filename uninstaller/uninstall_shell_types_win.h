#pragma once
// The picture types Shell Options gave to an installation, given back when it is removed.
#include <string>
#include <vector>

class Profile;

struct GivenBackTypes {
  std::vector<std::string> names;  // ".jpg", ".png", ...: open again with their previous owners
  bool complete = true;            // false: a type or the program's own entries could not be written
};

// Hands every type the program installed as program (its full path) holds back to the owner the
// profile keeps, records it as switched off there, and removes the program's type entries
// ("Vireldan.Image"), so that no type names the removed program. Types another installation
// holds are left to it, and so are extensions another program has taken since.
GivenBackTypes GiveShellTypesBack(Profile& profile, const std::string& program);
