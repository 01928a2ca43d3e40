/*
 * Reads and writes default values below HKEY_CLASSES_ROOT, and uses them to hand a type's
 * extensions back to their recorded previous owners.
 */
#include "shell_types.h"

#include <windows.h>

#include "profile.h"

std::string ClassesDefaultValue(const std::string& key) {
  char value[501] = {};
  LONG size = sizeof value - 1;
  // Any failed query, such as a missing key or a value too long for the buffer, gives an empty
  // string.
  if (::RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS) return std::string();
  return value;
}

bool SetClassesDefaultValue(const std::string& key, const std::string& value) {
  HKEY handle = nullptr;
  if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const bool written = ::RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                        DWORD(value.size() + 1)) == ERROR_SUCCESS;
  ::RegCloseKey(handle);
  return written;
}

bool GiveShellTypeBack(Profile& profile, int type, int* givenBack) {
  bool written = true;
  int count = 0;
  for (const std::string& extension : ShellTypeExtensions(type)) {
    // Another program took it meanwhile: it is that program's now, not ours to hand on.
    if (ClassesDefaultValue(extension) != kShellProgId) continue;
    // When no owner was recorded, an empty value is written. The &= lets one failed write fail the
    // result without stopping the other extensions.
    written &= SetClassesDefaultValue(extension, profile.GetString(kShellRemoveSection, extension, ""));
    // The count includes an extension whose write failed.
    ++count;
  }
  if (givenBack) *givenBack = count;
  return written;
}
