#include "program_help.h"

#include <string>

#include "help_context.h"
#include "program_state.h"

void ShowHelp(HWND owner, UINT command, DWORD data) {
  const std::string file = g_program.programFolder + "\\Vireldan.hlp";
  if (!::WinHelpA(owner, file.c_str(), command, data) || command == HELP_QUIT) return;
  // A viewer already open changes its topic where it stands, which may be behind the window
  // the user asked in.
  const HWND viewer = ::FindWindowA("MS_WINHELP", nullptr);
  if (!viewer) return;
  if (::IsIconic(viewer)) ::ShowWindow(viewer, SW_RESTORE);
  ::SetForegroundWindow(viewer);
}

void ShowContextHelp(HWND asked) {
  const HWND owner = ::GetAncestor(asked, GA_ROOT);
  if (const DWORD context = HelpContextOf(asked)) return ShowHelp(owner, HELP_CONTEXT, context);
  ShowHelp(owner, HELP_FINDER, 0);
}
