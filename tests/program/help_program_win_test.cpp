// F1 in the program's windows: the control with the focus passes WM_HELP to its dialog, a message
// box to its owner; the program's help opens at the dialog's topic, or, for a dialog without one
// and for the frame, where the frame's own F1 goes (here Help Topics). The program's end closes
// the help viewer. Context help waits, with the question mark, for a click on what the user asks
// about (a button, a window, a command chosen from the menu bar); F1 on a highlighted menu item
// opens its command's topic, a favourite's being its list's.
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

void ExpectShown(const RunningProgram& program, const HelpWindow& help, const std::string& heading) {
  ASSERT_NE(help.frame, nullptr) << "no help window";
  EXPECT_EQ(help.topic.rfind(heading, 0), 0u) << help.topic;
  EXPECT_TRUE(QuitViewer(program.Frame(), help));
}

void ExpectTopic(const RunningProgram& program, HWND window, const std::string& heading) {
  ExpectShown(program, HelpOn(window, heading), heading);
}

// The window of the program that holds the pointer: the frame while context help waits.
HWND Capture(HWND frame) {
  GUITHREADINFO info = {sizeof info};
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(frame, nullptr), &info);
  return info.hwndCapture;
}

HCURSOR PointerShape() {
  CURSORINFO info = {sizeof info};
  ::GetCursorInfo(&info);
  return info.hCursor;
}

// A click at a point of the window's client area.
void ClickAt(HWND window, POINT point) {
  ::ClientToScreen(window, &point);
  ASSERT_TRUE(MoveMouseTo(point));
  PressLeftButton(true);
  PressLeftButton(false);
}

void ClickButton(const RunningProgram& program, HWND bar, UINT command) {
  const RECT r = program.ToolBarButtonRect(bar, command);
  ClickAt(bar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

bool InFront(HWND frame) {
  ::SetForegroundWindow(frame);
  return WaitFor([&] { return ::GetForegroundWindow() == frame; });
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

TEST(ProgramHelp, ContextHelpOpensTheTopicOfWhatIsClickedAndF1OnAMenuItemItsCommands) {
  const FavoriteFolders favorites("C:\\windows");
  RunningProgram program({{"Main Options/tipson", "0"}, {"Main Options/mainpath", "C:\\"}}, "");
  const HWND frame = program.Frame();
  ASSERT_TRUE(frame);
  program.Settle();
  const HWND bar = program.FindChild(TOOLBARCLASSNAMEA);
  ASSERT_TRUE(bar && InFront(frame));
  const HCURSOR arrow = PointerShape();
  {
    SCOPED_TRACE("Shift+F1: the question mark waits; Escape ends it with no help");
    TypeKey(VK_F1, {VK_SHIFT});
    EXPECT_TRUE(WaitFor([&] { return Capture(frame) == frame; }));
    EXPECT_NE(PointerShape(), arrow);
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return Capture(frame) == nullptr; }));
    EXPECT_EQ(WaitForTopic("").frame, nullptr) << "help opened";
  }
  {
    SCOPED_TRACE("the toolbar's ?, then a click on Batch Process: the command's topic");
    ClickButton(program, bar, ID_CONTEXT_HELP);
    ASSERT_TRUE(WaitFor([&] { return Capture(frame) == frame; }));
    ClickButton(program, bar, ID_BATCH_PROCESS);
    ExpectShown(program, WaitForTopic("Batch work"), "Batch work");
  }
  {
    SCOPED_TRACE("Shift+F1, then a click on the status bar: the window's F1 (here Help Topics)");
    ASSERT_TRUE(InFront(frame));
    TypeKey(VK_F1, {VK_SHIFT});
    ASSERT_TRUE(WaitFor([&] { return Capture(frame) == frame; }));
    ClickAt(program.FindChild(STATUSCLASSNAMEA), POINT{20, 8});
    ExpectShown(program, WaitForTopic("What Vireldan is"), "What Vireldan is");
  }
  {
    SCOPED_TRACE("Shift+F1, then File > Open chosen from the menu bar: the command's topic");
    ASSERT_TRUE(InFront(frame));
    TypeKey(VK_F1, {VK_SHIFT});
    ASSERT_TRUE(WaitFor([&] { return Capture(frame) == frame; }));
    ClickAt(frame, POINT{12, -::GetSystemMetrics(SM_CYMENU) / 2});
    ASSERT_TRUE(WaitFor([] { return ::IsWindowVisible(::FindWindowA("#32768", nullptr)); }));  // File's menu
    ClickAt(frame, POINT{30, 8});
    ExpectShown(program, WaitForTopic("The image window"), "The image window");
  }
  {
    SCOPED_TRACE("F1 on the Slideshow menu's item: its command's topic");
    ASSERT_TRUE(InFront(frame));
    TypeKey('S', {VK_MENU});
    TypeKey(VK_DOWN);
    TypeKey(VK_F1);
    ExpectShown(program, WaitForTopic("Slide shows"), "Slide shows");
  }
  {
    SCOPED_TRACE("F1 on a favourite, the Favorites menu's last item: the favourites' topic");
    ASSERT_TRUE(InFront(frame));
    for (const WORD key : {VK_F10, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_UP}) TypeKey(key);  // Alt+A is a command
    TypeKey(VK_F1);
    ExpectShown(program, WaitForTopic("More commands"), "More commands");
  }
  EXPECT_TRUE(program.Close());
}

}  // namespace
