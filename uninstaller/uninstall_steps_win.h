#pragma once
// What the uninstaller removes: the installed files, the shortcuts and program group, and the
// registry entries of the installation in one folder.
#include <string>
#include <vector>

struct UninstallResult {
  std::vector<std::string> filesInUse;  // installed files that could not be removed: nothing else was
  bool folderKept = false;              // the folder holds files the installer did not put there
  bool registryKept = false;            // an entry of the installation could not be removed
  std::vector<std::string> typesGivenBack;  // picture types that open with their previous owners again
  bool keyTreeKept = false;             // the user's key tree stayed in the folder
  bool keysAndSettingsNotRemoved = false;  // asked to go, the key tree or the settings could not
  std::vector<std::string> setupsKept;  // shipped print setups the user saved over ("2-5x7.psu")
};

// The user's key tree, which the program writes beside itself: the keys made in the Key view,
// also those given to no file, live only there.
constexpr char kKeyTreeFile[] = "startup.iif";

// Whether the folder holds an installation (the sub-folders the installer makes).
bool IsInstallationFolder(const std::string& folder);

// The installed files in folder, the uninstaller itself aside, that cannot be removed now
// (Vireldan is running); removing the installation then would leave a broken program behind.
std::vector<std::string> InstalledFilesInUse(const std::string& folder);

// Removes the installation in folder and gives back the picture types it was given: all of it,
// or nothing while one of its files is in use. The user's key tree and the program's settings go
// too only when removeKeysAndSettings; a shipped print setup the user saved over stays whatever
// is asked, like the other files of the user's. Should a file be taken between the check and its
// removal, only the files that could be removed go, so running the uninstaller again finishes the
// work.
UninstallResult RemoveInstallation(const std::string& folder, bool removeKeysAndSettings);
