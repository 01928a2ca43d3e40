/*
 * Starts Vireldan.exe as a separate process with a settings file written just before, finds its
 * main frame among the top-level windows, and drives or reads its windows from outside. The
 * constructor saves the existing INI file, writes the test's values, launches the program and
 * polls for the frame. The destructor closes the program, or ends it by force, and puts the saved
 * INI back. Every window lookup goes through MatchWindow, with a WindowSearch that filters by
 * process, visibility, class and caption. FavoriteFolders saves and restores favorites.txt beside
 * the program in the same way.
 */
#include "running_program.h"

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "property_sheet_driver.h"

namespace {

// An absent file and an empty one both give "", so *exists records which it was; the destructor
// needs that to decide between restoring and deleting.
std::string ReadWhole(const std::string& path, bool* exists) {
  std::ifstream in(path, std::ios::binary);
  *exists = bool(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ProgramPath() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  // Keeps the test program's path up to and including its last backslash, so "C:\t\tests.exe"
  // gives "C:\t\Vireldan.exe"; with no backslash, rfind's npos + 1 wraps to 0 and just
  // "Vireldan.exe" remains.
  return folder.substr(0, folder.rfind('\\') + 1) + "Vireldan.exe";
}

// A window of the process, by class or caption (either may be left empty).
struct WindowSearch {
  // The process the window must belong to, since EnumWindows walks every top-level window on the
  // desktop.
  DWORD process;
  std::string className;
  std::string caption;
  HWND found;
  bool captionStartOnly;  // the caption only has to start with the text
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
  WindowSearch& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  char className[64] = {}, caption[256] = {};
  ::GetClassNameA(window, className, sizeof className);
  ::GetWindowTextA(window, caption, sizeof caption);
  // Returning TRUE goes on with the enumeration; only a visible window of the process that passes
  // every filter stops it with FALSE.
  if (owner != search.process || !::IsWindowVisible(window)) return TRUE;
  if (!search.className.empty() && search.className != className) return TRUE;
  // rfind(text, 0) only tries position 0, so it is a starts-with test.
  if (!search.caption.empty() && (search.captionStartOnly ? std::string(caption).rfind(search.caption, 0) != 0
                                                          : search.caption != caption))
    return TRUE;
  search.found = window;
  return FALSE;
}

}  // namespace

Cimage ScreenShown() {
  Cimage shown;
  HDC screen = ::GetDC(nullptr);
  shown.FromDC(screen, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  ::ReleaseDC(nullptr, screen);
  return shown;
}

std::string ProgramSettingsPath() {
  char windows[MAX_PATH] = {};
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  // Every RunningProgram uses this one path, so a second object made while another lives saves
  // that object's written settings, and later restores them, instead of the user's.
  return std::string(windows) + "\\Vireldan.ini";
}

SettingsValues FolderInSmallThumbnails(const std::string& folder) {
  return {{"Main Options/tipson", "0"},       {"Main Options/mainpath", folder},
          {"Thumbnails/Thumbnail Size", "4"}, {"Thumbnails/showfilename", "0"},
          {"Thumbnails/showfiledate", "0"},   {"Thumbnails/showsizeinfo", "0"}};
}

std::string MakePictureFolder(const std::string& folder, const FolderFile* files, size_t count) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::remove_all(folder, error);
  // Without an error_code this throws when the folder cannot be made.
  fs::create_directories(folder);
  for (size_t i = 0; i < count; ++i) {
    const fs::path target = fs::path(folder) / files[i].name;
    if (!files[i].source) {
      std::ofstream(target, std::ios::binary) << "\xFF\xD8\xFF\xE0 not really a picture";
      continue;
    }
    fs::copy_file(std::string("Z:") + files[i].source, target, error);
    // Stops at the first source that fails and returns it; the files before it stay in the folder.
    if (error) return files[i].source;
  }
  return "";
}

std::string StoredSetting(const std::string& section, const std::string& name) {
  char value[1024] = {};
  ::GetPrivateProfileStringA(section.c_str(), name.c_str(), "<missing>", value, sizeof value,
                             ProgramSettingsPath().c_str());
  return value;
}

RunningProgram::RunningProgram(const SettingsValues& settings, const std::string& arguments) {
  const std::string ini = ProgramSettingsPath();
  savedSettings_ = ReadWhole(ini, &hadSettings_);
  ::DeleteFileA(ini.c_str());
  for (const auto& [key, value] : settings) {
    // "Main Options/tipson" gives section "Main Options" and name "tipson"; with no slash, npos +
    // 1 wraps to 0, so the section and the name are both the whole key.
    const size_t slash = key.find('/');
    ::WritePrivateProfileStringA(key.substr(0, slash).c_str(), key.substr(slash + 1).c_str(), value.c_str(),
                                 ini.c_str());
  }
  ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());  // flush the cache

  std::string command = "\"" + ProgramPath() + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  // When the start fails, process_ stays zeroed and frame_ null, so Frame() is null and Close()
  // returns false.
  if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
    return;
  ::WaitForInputIdle(process_.hProcess, 30000);
  // Up to 300 polls, 100 ms apart, for a visible "VireldanFrame" window of this process: about 30
  // seconds after input idle.
  for (int attempt = 0; attempt < 300 && !frame_; ++attempt) {
    WindowSearch search = {process_.dwProcessId, "VireldanFrame", "", nullptr, false};
    ::EnumWindows(MatchWindow, LPARAM(&search));
    if (search.found) frame_ = search.found;
    else ::Sleep(100);
  }
}

void RunningProgram::Settle() const {
  // A message sent to the frame returns once the program's thread is back in its message loop;
  // a second round lets the posts of the first idle moment be handled too.
  for (int round = 0; round < 3; ++round) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(frame_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    ::Sleep(300);
  }
}

bool RunningProgram::WaitForFolderShown(const std::string& folder, DWORD milliseconds) const {
  const HWND status = ::FindWindowExA(frame_, nullptr, STATUSCLASSNAMEA, nullptr);
  const DWORD start = ::GetTickCount();
  do {
    DWORD_PTR length = 0;
    // Only the length of pane 1 is compared, so any text at least as long counts as shown; the
    // do-while checks at least once, even with a time of 0.
    if (status && ::SendMessageTimeoutA(status, SB_GETTEXTLENGTHA, 1, 0, SMTO_NORMAL, 10000, &length) &&
        LOWORD(length) >= folder.size())
      return true;
    ::Sleep(100);
  } while (::GetTickCount() - start < milliseconds);
  return false;
}

bool RunningProgram::Ask(HWND window, UINT message, WPARAM wParam, void* answer, size_t size) const {
  const HANDLE process =
      ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process_.dwProcessId);
  if (!window || !process) return false;
  bool answered = false;
  // The control writes its answer through lParam inside its own process, so the buffer has to live
  // there; a pointer into this process would be meaningless to it.
  if (void* lent = ::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {
    DWORD_PTR ignored = 0;
    answered = ::SendMessageTimeoutA(window, message, wParam, LPARAM(lent), SMTO_NORMAL, 10000, &ignored) &&
               ::ReadProcessMemory(process, lent, answer, size, nullptr);
    ::VirtualFreeEx(process, lent, 0, MEM_RELEASE);
  }
  ::CloseHandle(process);
  return answered;
}

std::string RunningProgram::StatusText(int pane) const {
  const HWND status = ::FindWindowExA(frame_, nullptr, STATUSCLASSNAMEA, nullptr);
  if (!status) return "<no status bar>";
  char text[1024] = {};
  // One byte less than the buffer, so the last byte stays zero and the text stays terminated even
  // when the answer fills the rest.
  Ask(status, SB_GETTEXTA, WPARAM(pane), text, sizeof text - 1);
  return text;
}

RECT RunningProgram::ToolBarButtonRect(HWND bar, UINT command) const {
  DWORD_PTR index = 0;
  ::SendMessageTimeoutA(bar, TB_COMMANDTOINDEX, command, 0, SMTO_NORMAL, 10000, &index);
  // Stays all zero when Ask gets no answer.
  RECT button = {};
  Ask(bar, TB_GETITEMRECT, WPARAM(index), &button, sizeof button);
  return button;
}

RECT RunningProgram::TabRect(HWND tabs, int index) const {
  RECT tab = {};
  Ask(tabs, TCM_GETITEMRECT, WPARAM(index), &tab, sizeof tab);
  return tab;
}

HWND RunningProgram::FindChild(const char* className) const {
  // EnumChildWindows also reaches windows nested inside panes; the first visible one of the class
  // wins.
  WindowSearch search = {process_.dwProcessId, className, "", nullptr, false};
  ::EnumChildWindows(frame_, MatchWindow, LPARAM(&search));
  return search.found;
}

HWND RunningProgram::WaitForWindow(const std::string& caption, DWORD milliseconds) const {
  // An empty class name means any class.
  return WaitForWindowCaption(caption, false, milliseconds, "");
}

HWND RunningProgram::WaitForWindowStartingWith(const std::string& captionStart, DWORD milliseconds) const {
  return WaitForWindowCaption(captionStart, true, milliseconds, "");
}

HWND RunningProgram::WaitForWindowCaption(const std::string& caption, bool startOnly, DWORD milliseconds,
                                          const char* className) const {
  const DWORD start = ::GetTickCount();
  do {
    WindowSearch search = {process_.dwProcessId, className, caption, nullptr, startOnly};
    ::EnumWindows(MatchWindow, LPARAM(&search));
    if (search.found) return search.found;
    ::Sleep(50);
  } while (::GetTickCount() - start < milliseconds);
  return nullptr;
}

HWND RunningProgram::WaitForDialog(const std::string& caption, DWORD milliseconds) const {
  // "#32770" is the system's dialog class; message boxes use it too.
  return WaitForWindowCaption(caption, false, milliseconds, "#32770");
}

std::string RunningProgram::AnswerDialog(const std::string& caption, int button, DWORD milliseconds) const {
  // A dialog, never the main frame, whose caption is a message box's.
  const HWND dialog = WaitForDialog(caption, milliseconds);
  if (!dialog) return "(no dialog)";
  // A message box's text, else the dialog's first static text.
  HWND text = ::GetDlgItem(dialog, 0xFFFF);
  if (!text) text = ::FindWindowExA(dialog, nullptr, "Static", nullptr);
  char said[1024] = {};
  if (text) ::GetWindowTextA(text, said, sizeof said);
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), LPARAM(::GetDlgItem(dialog, button)));
  if (!WaitUntilClosed(dialog, milliseconds)) return std::string(said) + " (the dialog stayed)";
  return said;
}

bool RunningProgram::Close(DWORD milliseconds) {
  if (!process_.hProcess) return false;
  if (frame_) {
    // The close box cannot be pressed while a modal window of the frame (a print job finishing,
    // a sheet) still has it disabled, and the frame refuses a close that comes then.
    const DWORD start = ::GetTickCount();
    while (::IsWindow(frame_) && !::IsWindowEnabled(frame_) && ::GetTickCount() - start < milliseconds) ::Sleep(50);
    ::PostMessageA(frame_, WM_CLOSE, 0, 0);
  }
  // Starting at 1 makes a timeout or a failed GetExitCodeProcess report false, like a nonzero
  // exit.
  DWORD code = 1;
  const bool ended = ::WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0 &&
                     ::GetExitCodeProcess(process_.hProcess, &code) && code == 0;
  // Cleared so the destructor posts no second WM_CLOSE; the process handle stays for the
  // destructor to close.
  frame_ = nullptr;
  return ended;
}

RunningProgram::~RunningProgram() {
  if (process_.hProcess) {
    // Only a program that is still running gets a WM_CLOSE; if it has not ended within 10 s, it is
    // terminated with exit code 1.
    if (::WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
      if (frame_) ::PostMessageA(frame_, WM_CLOSE, 0, 0);
      if (::WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) ::TerminateProcess(process_.hProcess, 1);
    }
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
  }
  const std::string ini = ProgramSettingsPath();
  // Puts the earlier bytes back exactly, or deletes the file when there was none before.
  if (hadSettings_) std::ofstream(ini, std::ios::binary) << savedSettings_;
  else ::DeleteFileA(ini.c_str());
}

FavoriteFolders::FavoriteFolders(const std::string& folders) {
  namespace fs = std::filesystem;
  char program[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, program, MAX_PATH);
  path_ = (fs::path(program).parent_path() / "favorites.txt").string();
  saved_ = path_ + ".saved";
  std::error_code none;
  // copy_file reports false (with the error in none) when there is no favorites.txt, and that
  // result becomes hadFile_; overwrite_existing replaces a .saved file left over from a run that
  // ended early.
  hadFile_ = fs::copy_file(path_, saved_, fs::copy_options::overwrite_existing, none);
  std::ofstream(path_, std::ios::binary) << folders << "\r\n";
}

FavoriteFolders::~FavoriteFolders() {
  std::error_code ignored;
  // The rename replaces the test's favorites.txt with the backup and removes the .saved copy.
  if (hadFile_)
    std::filesystem::rename(saved_, path_, ignored);
  else
    std::filesystem::remove(path_, ignored);
}
