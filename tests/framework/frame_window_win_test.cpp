// The frame: command routing through view, frame and application, menu and toolbar states,
// prompts and tips, accelerators, the static splitter's layout and drags, and new system colours
// and settings reaching the windows inside.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app.h"
#include "frame_window.h"
#include "framework_test_ids.h"
#include "message_loop.h"
#include "splitter_window.h"

namespace {

// Cleared in SetUp so each test sees only its own commands.
std::vector<UINT> g_ran;  // which target ran which command, in order
// Cleared by the test itself just before it sends the changes, after the subclasses are in place.
std::vector<std::pair<HWND, UINT>> g_heard;  // colour and setting changes, by the window they reached

// Subclass procedure put on the bars and panes; it logs only colour and setting changes and hands
// every message on, so the window still handles it as before.
LRESULT CALLBACK ListenForChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_SYSCOLORCHANGE || message == WM_SETTINGCHANGE) g_heard.emplace_back(window, message);
  return ::DefSubclassProc(window, message, wParam, lParam);
}

class TestApp : public App {
 public:
  // Logs id + 1000 so that, in g_ran, a command run by the application can be told apart from the
  // same id run elsewhere.
  bool OnCommand(UINT id) override {
    if (id != ID_APP_COMMAND) return false;
    g_ran.push_back(id + 1000);
    return true;
  }
  // Claims only its own command, so the route enables that item and leaves it to others to enable
  // theirs.
  bool OnUpdateCommand(CommandState& state) override { return state.id == ID_APP_COMMAND; }
};

class TestView : public View {
 public:
  bool OnCommand(UINT id) override {
    if (id != ID_VIEW_COMMAND) return false;
    g_ran.push_back(id);
    return true;
  }
  bool OnUpdateCommand(CommandState& state) override { return state.id == ID_VIEW_COMMAND; }
};

class TestFrame : public FrameWindow {
 public:
  // Starts true, so the checked command's menu item and button begin checked; OnToggle flips it.
  bool toggled = true;
  TestView view;
  SplitterWindow splitter;

  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(CommandState& state) override;

 protected:
  // The order matters: the bars exist before the splitter that fills the rest, and the view
  // becomes active last, which puts it first on the command route ahead of the frame and the
  // application.
  bool OnCreateFrame() override {
    if (!Bar().Create(Handle(), kToolBarId, true) || !Bar().Load(IDR_TEST_FRAME)) return false;
    if (!Status().Create(Handle(), kStatusBarId)) return false;
    // Two status panes; pane 0 is the one that shows prompts and "Ready".
    Status().SetPaneWidths({100, 100});
    // One row, two columns; the edit view takes pane (0,1) and a plain static window takes pane
    // (0,0).
    if (!splitter.CreateStatic(Handle(), 1, 2, SplitterWindow::PaneId(0, 0))) return false;
    if (!view.CreateControl("EDIT", 0, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 10, 10}, splitter.Handle(),
                            SplitterWindow::PaneId(0, 1)))
      return false;
    ::CreateWindowExA(0, "STATIC", "left", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, splitter.Handle(),
                      reinterpret_cast<HMENU>(UINT_PTR(SplitterWindow::PaneId(0, 0))), nullptr, nullptr);
    // Column 0 gets ideal width 120 and minimum 20, the values the splitter tests read back.
    splitter.SetColumnInfo(0, 120, 20);
    SetClient(splitter.Handle());
    SetActiveView(&view);
    return true;
  }

 private:
  void OnFrameCommand(UINT id) { g_ran.push_back(id); }
  void OnToggle(UINT) { toggled = !toggled; }
  void OnUpdateToggle(CommandState& state) { state.checked = toggled; }
  static const CommandEntry<TestFrame> kCommands[];
};

// Each entry covers a first-to-last id range with a run handler and an optional update handler.
// ID_FRAME_COMMAND has none, yet the menu and toolbar tests expect it enabled.
const CommandEntry<TestFrame> TestFrame::kCommands[] = {
    {ID_FRAME_COMMAND, ID_FRAME_COMMAND, &TestFrame::OnFrameCommand, nullptr},
    {ID_CHECKED_COMMAND, ID_CHECKED_COMMAND, &TestFrame::OnToggle, &TestFrame::OnUpdateToggle},
};

// RunCommand and UpdateCommand look the id up in kCommands and report whether the frame claimed
// it, so that unclaimed ids go on along the route.
bool TestFrame::OnCommand(UINT id) { return RunCommand(this, kCommands, id); }
bool TestFrame::OnUpdateCommand(CommandState& state) { return UpdateCommand(this, kCommands, state); }

class FrameTest : public ::testing::Test {
 protected:
  // The main window is registered after creation, so the application joins the route; a failed
  // creation stops the test here.
  void SetUp() override {
    g_ran.clear();
    ASSERT_TRUE(frame.CreateFrame("Frame test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, RECT{10, 10, 610, 410},
                                  IDR_TEST_FRAME, IDR_TEST_FRAME, nullptr));
    app.SetMainWindow(frame.Handle());
  }
  void TearDown() override {
    // Cleared before Destroy so the application never holds a destroyed window.
    app.SetMainWindow(nullptr);
    frame.Destroy();
  }
  // Notification code 0 and no control handle make this arrive as a menu command.
  void Command(UINT id) { ::SendMessageA(frame.Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  TestApp app;
  TestFrame frame;
};

TEST_F(FrameTest, CommandsGoToTheFirstTargetThatHandlesThem) {
  // ID_NOBODY_COMMAND is claimed by no target and so must leave nothing in g_ran.
  for (UINT id : {ID_VIEW_COMMAND, ID_FRAME_COMMAND, ID_APP_COMMAND, ID_NOBODY_COMMAND}) Command(id);
  EXPECT_EQ(g_ran, (std::vector<UINT>{ID_VIEW_COMMAND, ID_FRAME_COMMAND, ID_APP_COMMAND + 1000}));
}

// WM_INITMENUPOPUP makes the frame ask the route for each item's state before the popup shows.
TEST_F(FrameTest, MenusShowWhatTheRouteSays) {
  HMENU popup = ::GetSubMenu(::GetMenu(frame.Handle()), 0);
  ::SendMessageA(frame.Handle(), WM_INITMENUPOPUP, WPARAM(popup), 0);
  auto state = [&](UINT id) { return ::GetMenuState(popup, id, MF_BYCOMMAND); };
  EXPECT_FALSE(state(ID_VIEW_COMMAND) & MF_GRAYED);
  EXPECT_FALSE(state(ID_FRAME_COMMAND) & MF_GRAYED);
  EXPECT_FALSE(state(ID_APP_COMMAND) & MF_GRAYED);
  // Unclaimed by every target, so grayed.
  EXPECT_TRUE(state(ID_NOBODY_COMMAND) & MF_GRAYED);
  EXPECT_TRUE(state(ID_CHECKED_COMMAND) & MF_CHECKED);
  // Flips `toggled`; the popup shows the change only once it is initialised again.
  Command(ID_CHECKED_COMMAND);
  ::SendMessageA(frame.Handle(), WM_INITMENUPOPUP, WPARAM(popup), 0);
  EXPECT_FALSE(state(ID_CHECKED_COMMAND) & MF_CHECKED);
}

TEST_F(FrameTest, ToolbarButtonsFollowTheRouteAtIdle) {
  HWND bar = frame.Bar().Handle();
  // The toolbar from IDR_TEST_FRAME has three buttons, used by index below.
  EXPECT_EQ(::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), 3);
  // The idle update, which asks the route for each button's state, as the menu popup does.
  frame.UpdateControlBars();
  EXPECT_TRUE(::SendMessageA(bar, TB_ISBUTTONCHECKED, ID_CHECKED_COMMAND, 0));
  EXPECT_TRUE(::SendMessageA(bar, TB_ISBUTTONENABLED, ID_FRAME_COMMAND, 0));
  ::SendMessageA(frame.Handle(), WM_COMMAND, MAKEWPARAM(ID_CHECKED_COMMAND, BN_CLICKED), LPARAM(bar));
  frame.UpdateControlBars();
  EXPECT_FALSE(::SendMessageA(bar, TB_ISBUTTONCHECKED, ID_CHECKED_COMMAND, 0));
}

// Both texts come from the command's string: the menu prompt goes to status pane 0 and the toolbar
// tip is taken from the same string.
TEST_F(FrameTest, MenuPromptsAndToolTipsComeFromTheCommandsString) {
  ::SendMessageA(frame.Handle(), WM_MENUSELECT, MAKEWPARAM(ID_FRAME_COMMAND, MF_STRING), LPARAM(::GetMenu(frame.Handle())));
  EXPECT_EQ(frame.Status().PaneText(0), "Runs the frame's command");
  ::SendMessageA(frame.Handle(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(frame.Status().PaneText(0), "Ready");

  NMTTDISPINFOA info = {};
  info.hdr.hwndFrom = frame.Bar().Handle();
  // The tip asks by command id, which is how the frame finds the string.
  info.hdr.idFrom = ID_CHECKED_COMMAND;
  info.hdr.code = TTN_GETDISPINFOA;
  ::SendMessageA(frame.Handle(), WM_NOTIFY, ID_CHECKED_COMMAND, LPARAM(&info));
  ASSERT_TRUE(info.lpszText);
  EXPECT_STREQ(info.lpszText, "Toggle");
}

// Fly-by help: resting on a button shows its prompt in the first pane, leaving the bar the idle text.
TEST_F(FrameTest, TheButtonUnderThePointerShowsItsPrompt) {
  HWND bar = frame.Bar().Handle();
  RECT button = {};
  const LRESULT index = ::SendMessageA(bar, TB_COMMANDTOINDEX, ID_FRAME_COMMAND, 0);
  ASSERT_TRUE(::SendMessageA(bar, TB_GETITEMRECT, WPARAM(index), LPARAM(&button)));
  ::SendMessageA(bar, WM_MOUSEMOVE, 0, MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2));
  EXPECT_EQ(frame.Status().PaneText(0), "Runs the frame's command");
  ::SendMessageA(bar, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(frame.Status().PaneText(0), "Ready");
}

RECT ScreenRect(HWND window) {
  RECT r = {};
  ::GetWindowRect(window, &r);
  return r;
}

// The bar picked up at one screen point and let go of at another, through its mouse messages.
void DragBar(HWND bar, POINT grab, POINT drop) {
  ::ScreenToClient(bar, &grab);
  ::ScreenToClient(bar, &drop);
  ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
  ::SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
  ::SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
}

// The empty part at the bar's far end, on the screen.
POINT FarEnd(HWND bar) {
  // Three pixels in from the bar's bottom-right corner, past the last button, so a press there
  // grabs the bar rather than a button.
  const RECT at = ScreenRect(bar);
  return POINT{at.right - 3, at.bottom - 3};
}

// The bar let go of near each side of the frame docks there, and the client takes the rest.
TEST_F(FrameTest, TheToolbarDraggedToASideDocksThereAndTheClientLiesBesideIt) {
  // Docking starts at the top, so the first drop (to the left) is a real move.
  frame.EnableToolBarDocking(DockSide::Top);
  HWND bar = frame.Bar().Handle();
  RECT client = {};
  ::GetClientRect(frame.Handle(), &client);
  ::MapWindowPoints(frame.Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  // Drops use the client's middle on one axis and a point near or past an edge on the other; the
  // right-side drop lies outside the client.
  const LONG middleX = (client.left + client.right) / 2, middleY = (client.top + client.bottom) / 2;
  const struct {
    DockSide side;
    POINT drop;  // on the screen
  } drops[] = {{DockSide::Left, {client.left + 5, middleY}},
               {DockSide::Bottom, {middleX, client.bottom - 30}},
               {DockSide::Right, {client.right + 10, middleY}},
               {DockSide::Top, {middleX, client.top + 3}}};
  // A click on the empty part at the bar's far end, by the right side, is no drag.
  DragBar(bar, FarEnd(bar), FarEnd(bar));
  EXPECT_EQ(frame.ToolBarSide(), DockSide::Top);

  // The drops go left, bottom, right and then top, and each starts from where the previous one
  // docked, so the bar ends back where it began.
  for (const auto& d : drops) {
    DragBar(bar, FarEnd(bar), d.drop);
    ASSERT_EQ(frame.ToolBarSide(), d.side) << int(d.side);

    const RECT docked = ScreenRect(bar), rest = ScreenRect(frame.splitter.Handle());
    const bool vertical = d.side == DockSide::Left || d.side == DockSide::Right;
    // Docked at the left or right, the bar is taller than it is wide; at the top or bottom, wider
    // than it is tall.
    EXPECT_EQ(vertical, docked.bottom - docked.top > docked.right - docked.left) << int(d.side);
    // Indexed by the side's value, so these arrays require Top, Bottom, Left and Right to be
    // numbered 0 to 3; at the top, for example, the bar's bottom must meet the client's top.
    const LONG barEdge[] = {docked.bottom, docked.top, docked.right, docked.left};
    const LONG restEdge[] = {rest.top, rest.bottom, rest.left, rest.right};
    EXPECT_EQ(barEdge[int(d.side)], restEdge[int(d.side)]) << int(d.side);
    RECT overlap = {};
    // The bar and the client touch at that edge but never share a pixel.
    EXPECT_FALSE(::IntersectRect(&overlap, &docked, &rest)) << int(d.side);
  }
}

// A button's centre in the bar's client coordinates, found through its command's index.
POINT Center(HWND bar, UINT command) {
  RECT button = {};
  ::SendMessageA(bar, TB_GETITEMRECT, WPARAM(::SendMessageA(bar, TB_COMMANDTOINDEX, command, 0)), LPARAM(&button));
  return POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
}

// Let go of away from the sides, the bar floats in a captioned window of its own, its buttons still
// reach the frame, sizing the window wraps them into rows, and a double click on the caption docks
// the bar where it was.
TEST_F(FrameTest, TheToolbarDraggedAwayFloatsAndADoubleClickDocksIt) {
  // Docked at the left, which is where the double click must put it back.
  frame.EnableToolBarDocking(DockSide::Left);
  HWND bar = frame.Bar().Handle();
  RECT frameClient = {};
  ::GetClientRect(frame.Handle(), &frameClient);
  ::MapWindowPoints(frame.Handle(), nullptr, reinterpret_cast<POINT*>(&frameClient), 2);
  // The middle of the client is far from every side, so the drop floats the bar.
  DragBar(bar, FarEnd(bar), POINT{(frameClient.left + frameClient.right) / 2, (frameClient.top + frameClient.bottom) / 2});

  ASSERT_EQ(frame.ToolBarSide(), DockSide::Floating);
  HWND floating = ::GetParent(bar);
  ASSERT_NE(floating, frame.Handle());
  EXPECT_TRUE(::IsWindowVisible(floating));
  EXPECT_TRUE(::GetWindowLongPtrA(floating, GWL_STYLE) & WS_CAPTION);
  const RECT rest = ScreenRect(frame.splitter.Handle());
  // With the bar floating, the client starts at the frame's own client corner.
  EXPECT_EQ(rest.left, frameClient.left);
  EXPECT_EQ(rest.top, frameClient.top);

  const POINT button = Center(bar, ID_FRAME_COMMAND);
  ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
  ::SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(button.x, button.y));
  // The click reaches the frame although the bar's parent is now the floating window.
  EXPECT_EQ(g_ran, (std::vector<UINT>{ID_FRAME_COMMAND}));

  // Narrowed to one button: a row for each.
  RECT sized = ScreenRect(floating);
  RECT item = {};
  ::SendMessageA(bar, TB_GETITEMRECT, 0, LPARAM(&item));
  RECT clientOfFloating = {};
  ::GetClientRect(floating, &clientOfFloating);
  // Narrows the window until its client is one button wide; with a client 90 wide and buttons 23
  // wide, for example, the right edge moves in by 67.
  sized.right -= clientOfFloating.right - (item.right - item.left);
  ::SendMessageA(floating, WM_SIZING, WMSZ_RIGHT, LPARAM(&sized));
  ::SetWindowPos(floating, nullptr, sized.left, sized.top, sized.right - sized.left, sized.bottom - sized.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  RECT last = {};
  ::SendMessageA(bar, TB_GETITEMRECT, 2, LPARAM(&last));
  // The third button (index 2) now begins below the first, so it has wrapped to a row of its own.
  EXPECT_GE(last.top, item.bottom);
  ::GetClientRect(floating, &clientOfFloating);
  // The window has grown tall enough to show the last row.
  EXPECT_GE(clientOfFloating.bottom, last.bottom);

  ::SendMessageA(floating, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_EQ(frame.ToolBarSide(), DockSide::Left);
  EXPECT_EQ(::GetParent(bar), frame.Handle());
  EXPECT_FALSE(::IsWindowVisible(floating));
  // Docked left again, the client begins right where the bar ends.
  EXPECT_EQ(ScreenRect(frame.splitter.Handle()).left, ScreenRect(bar).right);
}

TEST_F(FrameTest, AcceleratorsReachTheRoute) {
  MSG message = {frame.Handle(), WM_KEYDOWN, 'F', 0, 0, {0, 0}};
  // Keyboard state is set by hand because accelerator translation reads the Control key's state
  // rather than the message.
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  EXPECT_TRUE(frame.PreTranslateMessage(message));
  // Control is released again so that later tests do not see it held.
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  EXPECT_EQ(g_ran, (std::vector<UINT>{ID_FRAME_COMMAND}));
}

TEST_F(FrameTest, TheSplitterGivesTheFirstColumnItsIdealWidthAndCanHideIt) {
  RECT splitterArea = {};
  ::GetClientRect(frame.splitter.Handle(), &splitterArea);
  int current = 0, minimum = 0;
  frame.splitter.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(current, 120);
  EXPECT_EQ(minimum, 20);
  RECT right = {};
  ::GetWindowRect(frame.view.Handle(), &right);
  // The right pane gets what is left after column 0's 120 pixels and the 5 pixels of the bar
  // between them; in a splitter 584 wide, that is 459.
  EXPECT_EQ(right.right - right.left, splitterArea.right - 120 - 5);

  // Hidden the way the main frame hides its left column: the right pane takes the first id.
  HWND left = frame.splitter.GetPane(0, 0);
  ::SetWindowLongPtrA(left, GWLP_ID, 0xE932);
  ::SetWindowLongPtrA(frame.view.Handle(), GWLP_ID, SplitterWindow::PaneId(0, 0));
  ::ShowWindow(left, SW_HIDE);
  // With the right pane holding pane id (0,0) and the left one hidden, a one-column layout gives
  // the right pane the splitter's whole width.
  frame.splitter.SetColumnCount(1);
  frame.splitter.RecalcLayout();
  ::GetWindowRect(frame.view.Handle(), &right);
  EXPECT_EQ(right.right - right.left, splitterArea.right);
}

// Escape typed in a pane during a drag of the bar puts the bar back, before the frame's
// accelerators could take the key.
TEST_F(FrameTest, EscapeEndsASplitterDragWithTheColumnsAsBefore) {
  const HWND splitter = frame.splitter.Handle();
  ::SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(122, 50));
  ::SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 50));
  int current = 0, minimum = 0;
  frame.splitter.GetColumnInfo(0, current, minimum);
  // The column follows the pointer during the drag, not only when the button is let go.
  EXPECT_EQ(current, 300);
  MSG escape = {frame.view.Handle(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  // The Escape key goes to the view, not the splitter; the message loop must consume it, end the
  // drag and put back the 120 width.
  EXPECT_TRUE(MessageLoop().PreTranslate(escape));
  frame.splitter.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(current, 120);
  RECT right = {}, splitterArea = {};
  ::GetWindowRect(frame.view.Handle(), &right);
  ::GetClientRect(splitter, &splitterArea);
  EXPECT_EQ(right.right - right.left, splitterArea.right - 120 - 5);
  // Ending the drag also releases mouse capture.
  EXPECT_EQ(::GetCapture(), nullptr);
}

// Windows tells the frame (and the floating toolbar's window) of new colours and settings; the
// bars and the panes inside must hear it to draw with them.
TEST_F(FrameTest, NewColoursAndSettingsReachTheBarsAndThePanes) {
  const HWND inside[] = {frame.Bar().Handle(), frame.Status().Handle(), frame.splitter.GetPane(0, 0)};
  for (HWND window : inside) ::SetWindowSubclass(window, ListenForChanges, 1, 0);
  g_heard.clear();
  ::SendMessageA(frame.Handle(), WM_SYSCOLORCHANGE, 0, 0);
  ::SendMessageA(frame.Handle(), WM_SETTINGCHANGE, 0, LPARAM("intl"));
  // Once the bar is floating, the change sent to its floating window must reach the bar again, so
  // the bar hears the colour change twice and the others once.
  frame.FloatToolBar(POINT{100, 100});
  ::SendMessageA(::GetParent(frame.Bar().Handle()), WM_SYSCOLORCHANGE, 0, 0);
  // Subclasses are removed before counting, so nothing after this point adds to g_heard.
  for (HWND window : inside) ::RemoveWindowSubclass(window, ListenForChanges, 1);
  const auto heard = [](HWND window, UINT message) { return std::count(g_heard.begin(), g_heard.end(), std::make_pair(window, message)); };
  for (HWND window : inside) {
    EXPECT_EQ(heard(window, WM_SETTINGCHANGE), 1);
    EXPECT_EQ(heard(window, WM_SYSCOLORCHANGE), window == frame.Bar().Handle() ? 2 : 1);
  }
}

// A minimised frame has no client area; its client keeps the layout it was last shown with, so
// that what the user set can still be read (and stored) then.
TEST_F(FrameTest, AMinimisedFrameKeepsItsClientAsLastShown) {
  RECT shown = {};
  ::GetClientRect(frame.splitter.Handle(), &shown);
  // A frame created shown has had its client laid out.
  EXPECT_TRUE(frame.ClientLaidOut());
  ::ShowWindow(frame.Handle(), SW_MINIMIZE);
  ASSERT_TRUE(::IsIconic(frame.Handle()));
  // Laying out while minimised must leave the client's size and the column widths as they were
  // last shown.
  frame.RecalcLayout();
  RECT minimised = {};
  ::GetClientRect(frame.splitter.Handle(), &minimised);
  EXPECT_EQ(minimised.right, shown.right);
  EXPECT_EQ(minimised.bottom, shown.bottom);
  int current = 0, minimum = 0;
  frame.splitter.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(current, 120);
  ::ShowWindow(frame.Handle(), SW_RESTORE);
}

TEST_F(FrameTest, AFrameStartedMinimisedHasNoLayoutUntilItIsShown) {
  TestFrame started;
  ASSERT_TRUE(started.CreateFrame("Frame started minimised", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE, 0,
                                  RECT{10, 10, 610, 410}, IDR_TEST_FRAME, IDR_TEST_FRAME, nullptr));
  // Created minimised, it never had a client area to lay out.
  EXPECT_FALSE(started.ClientLaidOut());
  ::ShowWindow(started.Handle(), SW_RESTORE);
  // The first restore lays it out with column 0 at its ideal 120.
  EXPECT_TRUE(started.ClientLaidOut());
  int current = 0, minimum = 0;
  started.splitter.GetColumnInfo(0, current, minimum);
  EXPECT_EQ(current, 120);
  // Destroyed here because the fixture destroys only its own frame.
  started.Destroy();
}

}  // namespace
