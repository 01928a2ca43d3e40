/*
 * Starts Thumbwell.exe as a child process and polls the top-level windows until a visible window
 * with the builder's caption and that process's id appears, keeping its handle as the dialog. All
 * later calls drive that handle. Selection goes by WM_COPYDATA, typing by posted WM_CHAR, and the
 * buttons by posted WM_COMMAND. The report is found by polling the report control's text for a
 * known opening. The destructor reaps the process, and ends it by force only when it has not
 * exited within 30 seconds.
 */
#include "running_thumbwell.h"

#include "thumbwell_dlg.h"
#include "thumbwell_resource.h"

namespace {

// The running program's own path, cut after its last backslash. With no backslash, find_last_of
// gives npos, and npos + 1 wraps to 0, so the result is empty.
std::string ModuleFolder() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

struct Search {
  DWORD process;
  HWND found;
};

// EnumWindows callback. It returns FALSE to stop the enumeration at the first match and TRUE to
// keep looking. A caption longer than 63 characters is cut to fit the buffer, so it never equals
// the wanted one.
BOOL CALLBACK MatchBuilder(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  char caption[64] = {};
  ::GetWindowTextA(window, caption, sizeof caption);
  if (process != search->process || std::string(caption) != "Vireldan Cache Builder" || !::IsWindowVisible(window))
    return TRUE;
  search->found = window;
  return FALSE;
}

// rfind(start, 0) finds only a match at position 0, so this tests the text's opening and nothing
// further in.
bool IsReport(const std::string& text) {
  for (const char* start : {"Done.", "Stopped.", "Nothing was built:"})
    if (text.rfind(start, 0) == 0) return true;
  return false;
}

}  // namespace

RunningThumbwell::RunningThumbwell(const std::string& folder) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  // The path is quoted so a folder with spaces stays one argument.
  std::string command = "\"" + (folder.empty() ? ModuleFolder() : folder) + "Thumbwell.exe\"";
  if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
    return;
  const DWORD start = ::GetTickCount();
  Search search = {process_.dwProcessId, nullptr};
  // Tick counts are unsigned, so the subtraction stays right across a wrap of GetTickCount. When
  // nothing is found within 30 seconds, dialog_ stays null.
  while (!search.found && ::GetTickCount() - start < 30000) {
    ::EnumWindows(MatchBuilder, LPARAM(&search));
    if (!search.found) ::Sleep(50);
  }
  dialog_ = search.found;
}

RunningThumbwell::~RunningThumbwell() {
  // A failed CreateProcessA leaves process_ zeroed, so there is nothing to wait on or close.
  if (!process_.hProcess) return;
  if (::WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) ::TerminateProcess(process_.hProcess, 1);
  ::CloseHandle(process_.hThread);
  ::CloseHandle(process_.hProcess);
}

bool RunningThumbwell::Select(const std::string& folder) const {
  // The length is folder.size(), so no terminating null is sent. SendMessageA blocks until the
  // dialog has handled the message and returns its answer.
  COPYDATASTRUCT data = {kSelectFolderCopyData, DWORD(folder.size()), const_cast<char*>(folder.data())};
  return ::SendMessageA(dialog_, WM_COPYDATA, 0, LPARAM(&data)) != 0;
}

// Posted to the tree, which takes them as it takes the keyboard's, focused or not.
void RunningThumbwell::TypeInTree(const std::string& text) const {
  const HWND tree = ::GetDlgItem(dialog_, IDC_FOLDER_TREE);
  // The cast to unsigned char keeps bytes above 127 from being sign-extended into a huge WPARAM.
  // An lParam of 1 is a repeat count of one.
  for (const char c : text) ::PostMessageA(tree, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
}

// Posted rather than sent, so the caller is not held while the dialog handles the click.
void RunningThumbwell::PressBuild() const {
  ::PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(IDC_BUILD_CACHE, BN_CLICKED), 0);
}

// Checks every 20 ms. It gives up once the time has passed or the dialog window is gone.
std::string RunningThumbwell::WaitForReport(DWORD milliseconds) const {
  const DWORD start = ::GetTickCount();
  for (;;) {
    const std::string text = ItemText(IDC_BUILD_REPORT);
    if (IsReport(text)) return text;
    if (::GetTickCount() - start > milliseconds || !::IsWindow(dialog_)) return "";
    ::Sleep(20);
  }
}

std::string RunningThumbwell::ItemText(int id) const {
  // Text longer than 2047 characters comes back cut short.
  char text[2048] = {};
  ::SendMessageA(::GetDlgItem(dialog_, id), WM_GETTEXT, sizeof text, LPARAM(text));
  return text;
}

void RunningThumbwell::Exit() const { ::PostMessageA(dialog_, WM_COMMAND, IDOK, 0); }

bool RunningThumbwell::Ended(DWORD milliseconds) const {
  return ::WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
}
