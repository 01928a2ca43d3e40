/*
 * Writes and removes the installation's registry entries under fixed keys.
 * RegisterInstalledProgram builds the values from the target folder. UnregisterInstalledProgram
 * deletes a key only when ValueNames finds that same folder's file in it, so entries that point at
 * another installation are left in place.
 */
#include "setup_registry_win.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "setup_shell_win.h"

namespace {

const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vireldan";
const char kAppPathKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vireldan.exe";
const char kFolderVerbKey[] = "Folder\\Shell\\Vireldan";
const char kFolderCommandKey[] = "Folder\\Shell\\Vireldan\\command";

// A command line names its program in quotes, so that a folder with blanks still starts it.
std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Creates or opens the key; a nullptr name sets the key's default value. When the key cannot be
// created or opened, all of its values are skipped without notice.
void SetValues(HKEY root, const char* subKey, std::initializer_list<std::pair<const char*, std::string>> values) {
  HKEY key = nullptr;
  if (::RegCreateKeyA(root, subKey, &key) != ERROR_SUCCESS) return;
  for (const auto& [name, text] : values)
    ::RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size()));
  ::RegCloseKey(key);
}

std::string Lower(std::string text) {
  // The cast keeps bytes above 127 from reaching tolower as negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

bool DeleteKey(HKEY root, const char* subKey) {
  const LSTATUS result = ::RegDeleteKeyA(root, subKey);
  // A key that is already gone counts as removed, so unregistering a second time still succeeds.
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

}  // namespace

bool ValueNames(HKEY root, const char* subKey, const char* name, const std::string& path) {
  char value[1024] = {};
  DWORD size = sizeof value - 1;
  // A value longer than the buffer makes the read fail, so that value names nothing.
  if (::RegGetValueA(root, subKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) return false;
  // The match is a substring search, so a value that holds the path in quotes, with arguments
  // after it, still names the file.
  return Lower(value).find(Lower(path)) != std::string::npos;
}

void RegisterInstalledProgram(const std::string& target) {
  const std::string program = JoinPath(target, "Vireldan.exe");
  SetValues(HKEY_LOCAL_MACHINE, kUninstallKey,
            {{"DisplayName", "Vireldan image browser"}, {"UninstallString", Quoted(JoinPath(target, "uninstall.exe"))}});
  SetValues(HKEY_LOCAL_MACHINE, kAppPathKey, {{nullptr, program}, {"Path", target}});
  SetValues(HKEY_CLASSES_ROOT, kFolderCommandKey, {{nullptr, Quoted(program) + " " + Quoted("%1")}});
}

bool UnregisterInstalledProgram(const std::string& target) {
  const std::string program = JoinPath(target, "Vireldan.exe");
  // Because &= is used on a bool, each check and delete still runs after an earlier one fails; the
  // result is false when any delete failed.
  bool removed = true;
  if (ValueNames(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", JoinPath(target, "uninstall.exe")))
    removed &= DeleteKey(HKEY_LOCAL_MACHINE, kUninstallKey);
  if (ValueNames(HKEY_LOCAL_MACHINE, kAppPathKey, nullptr, program)) removed &= DeleteKey(HKEY_LOCAL_MACHINE, kAppPathKey);
  // The command subkey is deleted before its verb key, because RegDeleteKey cannot delete a key
  // that still has a subkey; when the first delete fails, the verb key is not tried.
  if (ValueNames(HKEY_CLASSES_ROOT, kFolderCommandKey, nullptr, program))
    removed &= DeleteKey(HKEY_CLASSES_ROOT, kFolderCommandKey) && DeleteKey(HKEY_CLASSES_ROOT, kFolderVerbKey);
  return removed;
}
