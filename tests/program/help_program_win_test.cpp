// F1 in the program's windows: the control with the focus passes WM_HELP to its dialog, a message
// box to its owner; the program's help opens at the topic of the window asked in (every dialog,
// page and window has its own; anywhere in an e-mail message window the mail library's), and a
// viewer already open comes in front of that window. The program's end closes the help viewer.
// Context help waits, with the question mark, for a click on what the user asks about (a button,
// a window, a command chosen from the menu bar); F1 on a highlighted menu item opens its
// command's topic, a favourite's being its list's.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "command_ids.h"
#include "help_viewer_win.h"
#include "mail_test_env_win.h"
#include "missing_files.h"
#include "postlark_resource.h"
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

// What the thread of the window holds: the pointer (the frame while context help waits), the focus.
GUITHREADINFO ThreadInput(HWND window) {
  GUITHREADINFO info = {sizeof info};
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
  return info;
}

HWND Capture(HWND frame) { return ThreadInput(frame).hwndCapture; }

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

// The same once nothing covers the window there (the help viewer, just come in front of it).
void ClickUncovered(HWND window, POINT point) {
  POINT screen = point;
  ::ClientToScreen(window, &screen);
  ASSERT_TRUE(WaitFor([&] { return ::WindowFromPoint(screen) == window; })) << "covered";
  ClickAt(window, point);
}

void ClickButton(const RunningProgram& program, HWND bar, UINT command) {
  const RECT r = program.ToolBarButtonRect(bar, command);
  ClickAt(bar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Asked again while it is not: a help viewer just started comes in front by itself a moment later.
bool InFront(HWND frame) {
  return WaitFor([&] { return ::SetForegroundWindow(frame) && ::GetForegroundWindow() == frame; });
}

// F1 typed in the window, brought in front (none: where the focus is); the help viewer then
// shows the topic in front of it.
void ExpectF1InFront(HWND window, const std::string& heading, bool checkInFront = true) {
  ASSERT_TRUE(!window || InFront(window));
  TypeKey(VK_F1);
  const HelpWindow help = WaitForTopic(heading);
  ASSERT_NE(help.frame, nullptr) << "no help window";
  EXPECT_EQ(help.topic.rfind(heading, 0), 0u) << help.topic;
  if (checkInFront) {
    EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == help.frame; })) << "the help viewer stayed behind";
  }
}

// The class of the window that has the keyboard focus in the program, while the program is in
// front.
std::string FocusClass(HWND frame) {
  DWORD front = 0, program = 0;
  ::GetWindowThreadProcessId(::GetForegroundWindow(), &front);
  ::GetWindowThreadProcessId(frame, &program);
  char name[64] = {};
  if (front == program) ::GetClassNameA(ThreadInput(frame).hwndFocus, name, sizeof name);
  return name;
}

// A window the frame opens by a command, and the heading of the topic F1 opens there.
struct CommandWindow {
  UINT command;
  const char* caption;
  const char* heading;
};

// The window opened, F1 typed in it, and the window closed with Escape.
void ExpectF1InCommandWindow(const RunningProgram& program, const CommandWindow& opened) {
  SCOPED_TRACE(opened.caption);
  ::PostMessageA(program.Frame(), WM_COMMAND, opened.command, 0);
  const HWND window = program.WaitForWindow(opened.caption);
  ASSERT_NE(window, nullptr);
  ExpectF1InFront(window, opened.heading);
  ASSERT_TRUE(InFront(window));
  TypeKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntilClosed(window));
}

// The viewer is told to quit; one the program left open would hold the test's output.
void QuitOpenViewer(HWND owner) {
  const HelpWindow help = WaitForTopic("");
  EXPECT_TRUE(!help.frame || QuitViewer(owner, help));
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
    SCOPED_TRACE("a page of the options sheet: its own topic");
    ExpectTopic(program, ::GetWindow(SheetPage(sheet, 0), GW_CHILD), "Options: Thumbnails");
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

// F1 in each window opens its own topic: the frame's panes, each page of the options sheet (the
// first with its first control focused, the others by a click on their tabs), the frame's
// dialogs and an image window. The viewer, left open from the first, comes in front of each
// window asked in.
TEST(ProgramHelp, F1InEachWindowOpensItsOwnTopicInFrontOfIt) {
  const FolderFile files[] = {{"a.jpg", "/usr/libexec/installed-tests/gdk-pixbuf/bug143608-comment.jpg"}};
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vireldan-program-help";
  const std::string missing = MakePictureFolder(folder.string(), files);
  if (!missing.empty()) SKIP_OR_FAIL_MISSING(missing + " is not installed");
  const std::string shown = folder.string() + "\\";
  RunningProgram program(FolderInSmallThumbnails(shown), "");
  const HWND frame = program.Frame();
  ASSERT_TRUE(frame && program.WaitForFolderShown(shown));
  program.Settle();
  {
    SCOPED_TRACE("the thumbnail view");
    ExpectF1InFront(frame, "The thumbnail view");
  }
  {
    SCOPED_TRACE("the folder tree, clicked below its folders");
    const HWND tree = program.FindChild("SysTreeView32");
    RECT area = {};
    ::GetClientRect(tree, &area);
    ASSERT_TRUE(InFront(frame));
    ClickUncovered(tree, POINT{area.right / 2, area.bottom - 4});
    ASSERT_TRUE(WaitFor([&] { return ThreadInput(frame).hwndFocus == tree; }));
    ExpectF1InFront(frame, "The folder tree");
  }
  ::PostMessageA(frame, WM_COMMAND, ID_CONTROL_PANEL, 0);
  const HWND sheet = program.WaitForWindow("Vireldan options");
  ASSERT_NE(sheet, nullptr);
  const char* const pages[] = {"Thumbnails", "Images", "Slideshow", "Transitions", "System",
                               "Preferences", "Screen Capture", "Cache", "Audio"};
  const HWND tabs = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  for (int page = 0; page < int(std::size(pages)); ++page) {
    SCOPED_TRACE(pages[page]);
    ASSERT_TRUE(InFront(sheet));
    if (page > 0) {
      const RECT tab = program.TabRect(tabs, page);
      ClickUncovered(tabs, POINT{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2});
    }
    ASSERT_TRUE(WaitFor([&] { return SheetCurrentTab(sheet) == page; }));
    ExpectF1InFront(sheet, std::string("Options: ") + pages[page]);
  }
  PressSheetButton(sheet, PSBTN_CANCEL);
  ASSERT_TRUE(WaitUntilClosed(sheet));
  const CommandWindow dialogs[] = {
      {ID_GO_TO, "Go To Specified Path", "Go To Specified Path"},
      {ID_HOTKEYS, "Vireldan Hot Keys    Ctrl-H", "Hot keys"},
      {ID_CONFIRMATIONS, "Confirmations", "Confirmations"},
  };
  for (const CommandWindow& dialog : dialogs) ExpectF1InCommandWindow(program, dialog);
  const HWND view = program.FindChild("VireldanThumbnailView");
  const LPARAM first = MAKELPARAM(20, 20);
  ::PostMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON, first);
  ::PostMessageA(view, WM_LBUTTONUP, 0, first);
  const HWND image = program.WaitForWindowStartingWith("a.jpg");
  ASSERT_NE(image, nullptr);
  {
    SCOPED_TRACE("an image window");
    ExpectF1InFront(image, "The image window");
  }
  // The topmost windows: F1 leaves full screen, as any key; a slide show's keys go to a window of
  // their own, and the show hides when the help comes in front. Under Wine the hidden show's
  // window can hand the X focus back to the main window a moment later: there only the topic.
  const struct { HWND target; UINT command; const char* focus, *heading; bool helpStaysInFront; } shows[] = {
      {image, ID_FULL_SCREEN, "VireldanFullScreen", "Full screen", true},
      {frame, ID_SLIDESHOW_PLAY, "VireldanSlideShowKeys", "Slide shows", false},
  };
  for (const auto& show : shows) {
    SCOPED_TRACE(show.heading);
    ASSERT_TRUE(InFront(show.target));
    ::PostMessageA(show.target, WM_COMMAND, show.command, 0);
    ASSERT_TRUE(WaitFor([&] { return FocusClass(frame) == show.focus; })) << FocusClass(frame);
    ExpectF1InFront(nullptr, show.heading, show.helpStaysInFront);
  }
  ::PostMessageA(frame, WM_COMMAND, ID_ABORT_OPERATION, 0);
  ::PostMessageA(image, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitUntilClosed(image));
  QuitOpenViewer(frame);
  EXPECT_TRUE(program.Close());
}

// F1 anywhere in an e-mail message window, its buttons too, opens the e-mail topic; after the
// window has gone, every other window opens its own again.
TEST(ProgramHelp, F1InAMessageWindowOpensTheMailTopicAndElsewhereTheWindowsOwn) {
  StoreMailValue("FirstUse", REG_DWORD, std::string(4, '\0'));  // no settings dialog first
  RunningProgram program({{"Main Options/tipson", "0"}, {"Main Options/mainpath", "C:\\"}}, "");
  const HWND frame = program.Frame();
  ASSERT_TRUE(frame);
  program.Settle();
  ::PostMessageA(frame, WM_COMMAND, ID_EMAIL, 0);
  const HWND mail = program.WaitForWindowStartingWith("Email message");
  ASSERT_NE(mail, nullptr);
  // The viewer goes between the two: each shows the same topic.
  const struct { const char* control; int tabs; int id; } controls[] = {{"To", 0, IDC_TO}, {"Send", 2, IDC_SEND}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control);
    ASSERT_TRUE(InFront(mail));
    for (int tab = 0; tab < c.tabs; ++tab) TypeKey(VK_TAB);
    const HWND control = ::GetDlgItem(mail, c.id);  // a combo box has the focus in its edit field
    ASSERT_TRUE(WaitFor([&] {
      const HWND focus = ThreadInput(mail).hwndFocus;
      return focus == control || ::IsChild(control, focus);
    }));
    TypeKey(VK_F1);
    ExpectShown(program, WaitForTopic("Sending pictures by e-mail"), "Sending pictures by e-mail");
  }
  ::PostMessageA(mail, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.AnswerDialog("Close message?", IDYES), "Are you sure you want to close this message window?");
  {
    SCOPED_TRACE("the frame, its thumbnail view having the focus");
    ExpectF1InFront(frame, "The thumbnail view");
  }
  const CommandWindow windows[] = {
      {ID_APP_ABOUT, "About Vireldan", "About Vireldan"},
      {ID_CONTROL_PANEL, "Vireldan options", "Options: Thumbnails"},
  };
  for (const CommandWindow& window : windows) ExpectF1InCommandWindow(program, window);
  QuitOpenViewer(frame);
  EXPECT_TRUE(program.Close());
}

}  // namespace
