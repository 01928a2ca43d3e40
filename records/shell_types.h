#pragma once
// The picture types that Shell Options gives to Vireldan, and how they are given back: the
// choices are kept in the profile ("Shell Types"), with each extension's previous owner ("Shell
// remove"). The program takes and releases them; the uninstaller gives back what is left.
#include <string>
#include <vector>

class Profile;

constexpr int kShellTypeCount = 6;
constexpr const char* kShellTypeNames[kShellTypeCount] = {".jpg", ".gif", ".tif", ".bmp", ".png", ".pcx"};
constexpr char kShellProgId[] = "Vireldan.Image";
constexpr char kShellTypesSection[] = "Shell Types";
constexpr char kShellRemoveSection[] = "Shell remove";

// The extensions of a type: .jpg brings .jpeg, .jfif, .jif and .jpe; the others are their one.
std::vector<std::string> ShellTypeExtensions(int type);

#ifdef _WIN32
// The default value of a key below HKEY_CLASSES_ROOT; empty when it has none.
std::string ClassesDefaultValue(const std::string& key);
// Sets it, creating the key; false when it could not be written.
bool SetClassesDefaultValue(const std::string& key, const std::string& value);

// Hands the type's extensions that still name Vireldan back to the owners the profile recorded
// before Vireldan took them (none recorded: the extension names no program); one another program
// has taken since stays with it. givenBack, when given, counts the extensions handed back. False
// when a key could not be written.
bool GiveShellTypeBack(Profile& profile, int type, int* givenBack = nullptr);
#endif
