#include "help_viewer_win.h"

#include <cctype>

namespace {

std::string Text(HWND window) {
  char text[8192] = {};
  DWORD_PTR length = 0;
  // Not SMTO_ABORTIFHUNG: on a busy machine a viewer still starting up can look hung for a while.
  ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, LPARAM(text), SMTO_NORMAL, 5000, &length);
  return text;
}

BOOL CALLBACK FindTopicPane(HWND child, LPARAM context) {
  char name[64] = {};
  ::GetClassNameA(child, name, sizeof name);
  std::string lower = name;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (lower.rfind("richedit", 0) != 0) return TRUE;
  reinterpret_cast<HelpWindow*>(context)->topic = Text(child);
  return FALSE;
}

// The viewer's caption is its own ("Wine Help" there), so the window is known by its topic pane.
BOOL CALLBACK FindHelpWindow(HWND window, LPARAM context) {
  HelpWindow& help = *reinterpret_cast<HelpWindow*>(context);
  if (!::IsWindowVisible(window)) return TRUE;
  ::EnumChildWindows(window, FindTopicPane, context);
  if (help.topic.empty()) return TRUE;
  char caption[512] = {};
  ::GetWindowTextA(window, caption, sizeof caption);
  help.frame = window;
  help.caption = caption;
  return FALSE;
}

}  // namespace

std::string ProgramHelpFile() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.rfind('\\')) + "\\Vireldan.hlp";
}

HelpWindow WaitForTopic(const std::string& heading) {
  HelpWindow help;
  // Within a minute, as any wait of the tests: the viewer's first start on a busy machine is slow.
  for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < 55000;) {
    help = HelpWindow();
    ::EnumWindows(FindHelpWindow, LPARAM(&help));
    if (help.topic.rfind(heading, 0) == 0) break;
    ::Sleep(50);
  }
  return help;
}

bool QuitViewer(HWND owner, const HelpWindow& help) {
  ::WinHelpA(owner, ProgramHelpFile().c_str(), HELP_QUIT, 0);
  for (int attempt = 0; attempt < 600 && ::IsWindow(help.frame); ++attempt) ::Sleep(50);
  return !::IsWindow(help.frame);
}
