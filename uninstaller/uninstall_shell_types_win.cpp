#include "uninstall_shell_types_win.h"

#include <windows.h>
#include <shlwapi.h>

#include "profile.h"
#include "setup_registry_win.h"
#include "shell_types.h"

namespace {

// Shell Options may have been left on in the settings after the registry changed, or the other
// way round: either makes the type one to give back.
bool HeldByProgram(Profile& profile, int type) {
  if (profile.GetInt(kShellTypesSection, kShellTypeNames[type], 0) != 0) return true;
  for (const std::string& extension : ShellTypeExtensions(type))
    if (ClassesDefaultValue(extension) == kShellProgId) return true;
  return false;
}

}  // namespace

GivenBackTypes GiveShellTypesBack(Profile& profile, const std::string& program) {
  GivenBackTypes result;
  const std::string command = std::string(kShellProgId) + "\\shell\\open\\command";
  if (!ClassesDefaultValue(command).empty() && !ValueNames(HKEY_CLASSES_ROOT, command.c_str(), nullptr, program))
    return result;
  for (int type = 0; type < kShellTypeCount; ++type) {
    if (!HeldByProgram(profile, type)) continue;
    int givenBack = 0;
    const bool written = GiveShellTypeBack(profile, type, &givenBack) &&
                         profile.WriteInt(kShellTypesSection, kShellTypeNames[type], 0);
    if (!written)
      result.complete = false;
    else if (givenBack > 0)
      result.names.push_back(kShellTypeNames[type]);
  }
  const DWORD removed = ::SHDeleteKeyA(HKEY_CLASSES_ROOT, kShellProgId);
  result.complete &= (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND) && profile.Flush();
  return result;
}
