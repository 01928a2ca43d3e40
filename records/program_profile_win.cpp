/*
 * Chooses the settings store by platform family and removes it on request. Systems outside the NT
 * family use the program's registry key under the current user, and NT-family systems use an INI
 * file in the Windows folder.
 */
#include "program_profile.h"

#include <windows.h>
#include <shlwapi.h>

#include <string>

#include "ini_profile.h"
#include "registry_profile.h"

namespace {
constexpr char kCompany[] = "Ashgrove Software";
constexpr char kProgram[] = "Vireldan";

bool KeptInRegistry() {
  OSVERSIONINFOA version = {};
  version.dwOSVersionInfoSize = sizeof version;
  ::GetVersionExA(&version);
  // Every platform other than Win32 NT counts as the 95 family.
  return version.dwPlatformId != VER_PLATFORM_WIN32_NT;
}

std::string IniPath() {
  char windows[MAX_PATH] = {};
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  return std::string(windows) + "\\" + kProgram + ".ini";
}

}  // namespace

std::unique_ptr<Profile> OpenProgramProfile() {
  if (KeptInRegistry()) return std::make_unique<RegistryProfile>(kCompany, kProgram);
  return std::make_unique<IniProfile>(IniPath());
}

bool RemoveProgramProfile() {
  if (KeptInRegistry()) {
    const std::string key = std::string("Software\\") + kCompany + "\\" + kProgram;
    const DWORD status = ::SHDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    // A key that is already missing counts as removed.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  }
  // A failed delete still counts as success when the file no longer exists.
  return ::DeleteFileA(IniPath().c_str()) || ::GetFileAttributesA(IniPath().c_str()) == INVALID_FILE_ATTRIBUTES;
}
