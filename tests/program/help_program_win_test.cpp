// F1 in the program's windows: the control with the focus passes WM_HELP to its dialog, a message
// box to its owner; the program's help opens at the dialog's topic, or, for a dialog without one
// and for the frame, where the frame's own F1 goes (here Help Topics). The program's end closes
// the help viewer.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "command_ids.h"
#include "help_viewer_win.h"
#include "property_sheet_driver.h"
#include "resource.h"
#include "running_program.h"
#include "ui_driver.h"

namespace {

// WM_HELP as the system sends it for F1 on the window; the help window that then shows the topic.
HelpWindow HelpOn(HWND window, const std::string& heading) {
  HELPINFO info = {sizeof info, HELPINFO_WINDOW, ::GetDlgCtrlID(window), window, 0, {0, 0}};
  DWORD_PTR result = 0;
  ::SendMessageTimeoutA(window, WM_HELP, 0, LPARAM(&info), SMTO_ABORTIFHUNG, 10000, &result);
  return WaitForTopic(heading);
}

void ExpectTopic(const RunningProgram& program, HWND window, const std::string& heading) {
  const HelpWindow help = HelpOn(window, heading);
  ASSERT_NE(help.frame, nullptr) << "no help window";
  EXPECT_EQ(help.topic.rfind(heading, 0), 0u) << help.topic;
  EXPECT_TRUE(QuitViewer(program.Frame(), help));
}

TEST(ProgramHelp, F1InADialogASheetAndTheFrameOpensTheirTopicsAndTheEndClosesThem) {
  RunningProgram program({{"Main Options/tipson", "0"}, {"Main Options/mainpath", "C:\\"}}, "");
  ASSERT_TRUE(program.Frame());
  program.Settle();

  ::PostMessageA(program.Frame(), WM_COMMAND, ID_SHELL_OPTIONS, 0);
  const HWND shell = program.WaitForWindow("Shell Interface Options");
  ASSERT_NE(shell, nullptr);
  {
    SCOPED_TRACE("Shell Options: its own topic");
    ExpectTopic(program, ::GetDlgItem(shell, IDC_SHELL_JPG), "Shell Interface Options");
  }
  ::PostMessageA(shell, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(WaitUntilClosed(shell));

  ::PostMessageA(program.Frame(), WM_COMMAND, ID_CONTROL_PANEL, 0);
  const HWND sheet = program.WaitForWindow("Vireldan options");
  ASSERT_NE(sheet, nullptr);
  {
    SCOPED_TRACE("a page of the options sheet: the frame's help");
    ExpectTopic(program, ::GetWindow(SheetPage(sheet, 0), GW_CHILD), "What Vireldan is");
  }
  PressSheetButton(sheet, PSBTN_CANCEL);
  ASSERT_TRUE(WaitUntilClosed(sheet));

  // The frame hears F1 from its message boxes and the windows it owns; the viewer then opened
  // goes with the program.
  const HelpWindow help = HelpOn(program.Frame(), "What Vireldan is");
  ASSERT_NE(help.frame, nullptr) << "no help window";
  EXPECT_TRUE(program.Close());
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(help.frame); }, 30000)) << "the help viewer stayed open";
  QuitViewer(nullptr, help);  // one the program left open would hold the test's output
}

}  // namespace
