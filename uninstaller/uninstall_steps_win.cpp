#include "uninstall_steps_win.h"

#include <windows.h>

#include <memory>

#include "install_links_win.h"
#include "installed_files.h"
#include "program_profile.h"
#include "setup_registry_win.h"
#include "setup_shell_win.h"
#include "shipped_setups.h"
#include "uninstall_shell_types_win.h"

namespace {

const char kUninstaller[] = "uninstall.exe";
const char* const kSubFolders[] = {"printsetups", "vnsaver", "SendTo"};

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// True when the file is gone, also when it never was there.
bool Remove(const std::string& path) { return ::DeleteFileA(path.c_str()) || !Exists(path); }

// A link of the name may be another installation's: only one leading into this folder goes.
void RemoveLinks(const std::string& folder) {
  for (const InstallLink& link : InstallLinks(folder, true, true)) {
    const std::string path = link.folder + link.name;
    if (!link.folder.empty() && lstrcmpiA(ShellLinkTarget(path).c_str(), link.target.c_str()) == 0)
      ::DeleteFileA(path.c_str());
  }
  ::RemoveDirectoryA(ProgramGroupFolder().c_str());  // only when nothing else is in the group
}

}  // namespace

bool IsInstallationFolder(const std::string& folder) {
  for (const char* sub : kSubFolders)
    if (Exists(JoinPath(folder, sub))) return true;
  return false;
}

std::vector<std::string> InstalledFilesInUse(const std::string& folder) {
  std::vector<std::string> inUse;
  for (const char* name : kInstalledFiles)
    if (lstrcmpiA(name, kUninstaller) != 0 && FileIsInUse(JoinPath(folder, name))) inUse.push_back(name);
  return inUse;
}

UninstallResult RemoveInstallation(const std::string& folder, bool removeKeysAndSettings) {
  UninstallResult result;
  result.filesInUse = InstalledFilesInUse(folder);
  if (!result.filesInUse.empty()) return result;
  const SetupChecksums installed = ReadShippedSetups(folder);
  for (const std::string name : kInstalledFiles) {
    if (lstrcmpiA(name.c_str(), kUninstaller) == 0) continue;
    if (IsPrintSetupEntry(name) && HoldsUsersSetup(folder, name, installed))
      result.setupsKept.push_back(name.substr(name.find('\\') + 1));
    else if (!Remove(JoinPath(folder, name)))
      result.filesInUse.push_back(name);
  }
  if (!result.filesInUse.empty()) return result;
  Remove(JoinPath(folder, kShippedSetupsRecord));

  // The types go back while the settings that name their previous owners are still there.
  const std::unique_ptr<Profile> profile = OpenProgramProfile();
  const GivenBackTypes types = GiveShellTypesBack(*profile, JoinPath(folder, "Vireldan.exe"));
  result.typesGivenBack = types.names;
  const std::string keyTree = JoinPath(folder, kKeyTreeFile);
  if (removeKeysAndSettings) {
    const bool keyTreeRemoved = Remove(keyTree);
    result.keysAndSettingsNotRemoved = !RemoveProgramProfile() || !keyTreeRemoved;
  }
  result.keyTreeKept = Exists(keyTree);

  Remove(JoinPath(folder, kUninstaller));
  RemoveLinks(folder);
  result.registryKept = !UnregisterInstalledProgram(folder) || !types.complete;
  // Folders still holding the user's files (screen-saver pictures, favourites, keys) stay.
  for (const char* sub : kSubFolders) ::RemoveDirectoryA(JoinPath(folder, sub).c_str());
  result.folderKept = !::RemoveDirectoryA(folder.c_str()) && Exists(folder);
  return result;
}
