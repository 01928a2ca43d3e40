#pragma once
// Which files of a pattern rename take their new names. Every file is first moved aside to a
// temporary name; a selected file that stays where it is (it could not be moved, or it is not
// renamed) keeps its name, and no other file may take that name: a file whose new name is kept so
// goes back to its old name, which in turn no other file may take. Every file thus ends with its
// old name or its new one, and no two with the same.
#include <string>
#include <vector>

struct NameChange {
  std::string oldName;
  std::string newName;
};

// For each change, whether its file takes the new name (else its old one, back). Names compare
// as the file system compares them: ASCII letters in either case alike.
std::vector<bool> NewNamesToTake(const std::vector<NameChange>& changes, const std::vector<std::string>& keptNames);
