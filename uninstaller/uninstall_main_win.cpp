// uninstall.exe: asks, then removes the installation in its own folder. A running program file
// cannot be deleted, so the work is done by a copy of the uninstaller in the temporary folder,
// which waits for the first one to end and is itself removed at the next restart.
//   uninstall.exe [-quiet]                                       the user's start
//   <copy> [-quiet] [-forget] -remove=<handle of the first> -folder=<folder>  the copy's start
// The user's key tree and the settings stay unless the user asks for them to go too (-forget);
// unattended, they stay.
#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "setup_shell_win.h"
#include "uninstall_steps_win.h"

namespace {

// Exit codes: 0 removed (or the removal started), 1 cancelled, 2 not removed.
constexpr int kRemoved = 0, kCancelled = 1, kFailed = 2;
const char kCaption[] = "Vireldan uninstall";

// What follows a "-name" word of the command line (its "=" value, a blank or the end); nullptr
// when the word is not there.
const char* FindOption(const char* commandLine, const char* name) {
  const size_t length = std::strlen(name);
  for (const char* dash = commandLine; (dash = std::strchr(dash, '-')) != nullptr; ++dash) {
    if ((dash == commandLine || dash[-1] == ' ') && _strnicmp(dash + 1, name, length) == 0 &&
        (dash[1 + length] == '\0' || dash[1 + length] == ' ' || dash[1 + length] == '='))
      return dash + 1 + length;
  }
  return nullptr;
}

std::string OwnPath() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\')); }

int Tell(bool quiet, const std::string& text, UINT icon, int code) {
  if (!quiet) ::MessageBoxA(nullptr, text.c_str(), kCaption, MB_OK | icon);
  return code;
}

int TellFilesInUse(const std::vector<std::string>& files, bool quiet) {
  std::string names;
  for (const std::string& name : files) names += "\n    " + name;
  return Tell(quiet, "Vireldan must be closed before it is removed: these of its files are in use:" + names +
                         "\n\nClose Vireldan and run the uninstaller again.", MB_ICONERROR, kFailed);
}

// Starts the copy in the temporary folder, handing it this process to wait for.
int StartRemovalCopy(const std::string& folder, bool quiet, bool forget) {
  char temporary[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temporary);
  const std::string copy = std::string(temporary) + "vireldan-uninstall-" + std::to_string(::GetCurrentProcessId()) + ".exe";
  HANDLE self = nullptr;
  ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &self, SYNCHRONIZE, TRUE, 0);
  std::string command = "\"" + copy + "\"" + (quiet ? " -quiet" : "") + (forget ? " -forget" : "") + " -remove=" +
                        std::to_string(reinterpret_cast<uintptr_t>(self)) + " -folder=" + folder;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!::CopyFileA(OwnPath().c_str(), copy.c_str(), FALSE) ||
      !::CreateProcessA(copy.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    ::DeleteFileA(copy.c_str());
    return Tell(quiet, "The uninstaller could not start its work from the temporary folder " + std::string(temporary) +
                           ".\nNothing was removed.", MB_ICONERROR, kFailed);
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return kRemoved;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

// The last box: what was removed, and what stayed.
std::string RemovedText(const UninstallResult& result, const std::string& folder, bool forget) {
  std::string text = "Vireldan has been removed.";
  if (!result.typesGivenBack.empty())
    text += "\n\nThe picture types " + Listed(result.typesGivenBack) +
            " no longer open in Vireldan: each went back to the program that had it before, if any.";
  if (forget && result.keysAndSettingsNotRemoved)
    text += "\n\nYour keys and settings could not all be removed.";
  else if (forget)
    text += "\n\nYour keys and settings were removed too.";
  else if (result.keyTreeKept)
    text += "\n\nYour keys were kept in " + JoinPath(folder, kKeyTreeFile) +
            ", and your settings were kept: install Vireldan in this folder again and it has them.";
  else
    text += "\n\nYour settings were kept: install Vireldan again and it has them.";
  if (!result.setupsKept.empty())
    text += "\n\nThe print setups you saved over (" + Listed(result.setupsKept) + ") were kept in " +
            JoinPath(folder, "printsetups") + ".";
  if (result.folderKept)
    text += "\n\nThe folder " + folder + " was left in place: it holds files that Vireldan did not install "
            "(screen-saver pictures, favourites, keys or files of your own).";
  if (result.registryKept)
    text += "\n\nSome of its registry entries could not be removed (the uninstaller may need an "
            "administrator's rights).";
  return text;
}

int RemoveAfter(HANDLE first, const std::string& folder, bool quiet, bool forget) {
  ::WaitForSingleObject(first, INFINITE);
  ::CloseHandle(first);
  ::CoInitialize(nullptr);
  const UninstallResult result = RemoveInstallation(folder, forget);
  ::CoUninitialize();
  ::MoveFileExA(OwnPath().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  if (!result.filesInUse.empty()) return TellFilesInUse(result.filesInUse, quiet);
  const bool complete = !result.registryKept && !result.keysAndSettingsNotRemoved;
  return Tell(quiet, RemovedText(result, folder, forget), complete ? MB_ICONINFORMATION : MB_ICONWARNING,
              complete ? kRemoved : kFailed);
}

// The one question about the user's own data; keeping it is the default answer.
bool AsksToRemoveKeysAndSettings() {
  return ::MessageBoxA(nullptr,
                       "Remove your keys and settings too?\n\nYour keys are the key tree of the Key view, with the "
                       "keys you gave to no file; your settings are Vireldan's options. Kept, they are there again "
                       "when you install Vireldan again.\n\nChoose No to keep them.",
                       kCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int UninstallMain(const char* commandLine) {
  const bool quiet = FindOption(commandLine, "quiet") != nullptr;
  const bool forget = FindOption(commandLine, "forget") != nullptr;
  const char* handle = FindOption(commandLine, "remove");
  const char* folder = FindOption(commandLine, "folder");
  if (handle && *handle == '=' && folder && *folder == '=')
    return RemoveAfter(reinterpret_cast<HANDLE>(std::strtoul(handle + 1, nullptr, 10)), folder + 1, quiet, forget);

  const std::string installed = FolderOf(OwnPath());
  if (!IsInstallationFolder(installed))
    return Tell(quiet, "Vireldan is not installed in " + installed + ".\nNothing was removed.", MB_ICONERROR, kFailed);
  // Checked here, in the process the user started, so that the answer and the exit code are this one's.
  const std::vector<std::string> inUse = InstalledFilesInUse(installed);
  if (!inUse.empty()) return TellFilesInUse(inUse, quiet);
  if (!quiet && ::MessageBoxA(nullptr,
                              ("Remove Vireldan and all of its files from the folder\n" + installed +
                               " ?\n\nPictures and other files you added there are kept.").c_str(),
                              kCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return kCancelled;
  return StartRemovalCopy(installed, quiet, !quiet && AsksToRemoveKeysAndSettings());
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) { return UninstallMain(commandLine); }
