// The main frame's panes, its maximised state and its toolbar as the user left them outlive a
// close or a log-off while the frame is minimised (from the taskbar, or after a start for one
// picture, which starts minimised): the settings keep what the frame was last shown as, not a
// frame with no room, nor a floating bar hidden with it. The toolbar goes where the user drags it
// with the pointer, and the panes make room for it there; floating, it stays above the frame and
// on the screen, and no move leaves an image of it behind. The button under the pointer and the
// highlighted item of the system menu show their prompts in the status bar.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "command_ids.h"
#include "missing_files.h"
#include "running_program.h"
#include "ui_driver.h"
#include "viewer_pictures.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPhoto[] = "/usr/libexec/installed-tests/gdk-pixbuf/bug143608-comment.jpg";
constexpr int kOuterSplitterId = 0xE900;  // the inner splitter has the same id inside it
constexpr int kKeyViewPaneId = 0xE910;    // the inner splitter's second row

RECT ScreenRect(HWND window) {
  RECT r = {};
  ::GetWindowRect(window, &r);
  return r;
}

RECT ScreenClientRect(HWND window) {
  RECT r = {};
  ::GetClientRect(window, &r);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The toolbar of the program, once the program has settled; none when the program has no frame.
HWND SettledToolBar(const RunningProgram& program) {
  if (!program.Frame()) return nullptr;
  program.Settle();
  return program.FindChild(TOOLBARCLASSNAMEA);
}

// Message coordinates of a screen point in the window.
LPARAM At(HWND window, POINT screen) {
  ::ScreenToClient(window, &screen);
  return MAKELPARAM(screen.x, screen.y);
}

void Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, 10000, &ignored);
}

void ClickAt(POINT screen, int clicks = 1) {
  MoveMouseTo(screen);
  for (int click = 0; click < clicks; ++click) {
    PressLeftButton(true);
    PressLeftButton(false);
  }
}

// The real pointer presses the left button at one point of the screen, moves to the other in
// steps and lets go there.
void DragWithThePointer(POINT from, POINT to) {
  MoveMouseTo(from);
  PressLeftButton(true);
  for (int step = 1; step <= 4; ++step)
    MoveMouseTo(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
  PressLeftButton(false);
}

// Picks the toolbar up by the empty part at its far end and lets go of it at the screen point.
void DragToolBar(const RunningProgram& program, HWND bar, POINT drop) {
  const RECT at = ScreenRect(bar);
  DragWithThePointer(POINT{at.right - 3, at.bottom - 3}, drop);
  program.Settle();
}

// Docks the floating bar where it was docked before, as a double click on its caption does.
void DockByDoubleClick(const RunningProgram& program, HWND floating) {
  const RECT at = ScreenRect(floating);
  ClickAt(POINT{Middle(at).x, at.top + 8}, 2);
  program.Settle();
}

// What the screen shows in the area once it has settled (two looks 300 ms apart agree), with the
// pointer out of the way of prompts, tips and lit buttons.
Cimage SettledScreen(const RunningProgram& program, const RECT& area) {
  MoveMouseTo(POINT{5, 5});
  program.Settle();
  Cimage last, now = ScreenShown();
  for (int look = 0; look < 30 && !SamePixels(now, last); ++look) {
    ::Sleep(300);
    last = now;
    now = ScreenShown();
  }
  now.Crop(CRect(area));
  return now;
}

// Whether the screen shows of the window what the window and those inside it paint when asked
// afresh: an image that a move left behind is on the screen, but nothing paints it again.
::testing::AssertionResult PaintedAsShown(const RunningProgram& program, HWND window, const std::string& step) {
  const RECT area = ScreenRect(window);
  const Cimage shown = SettledScreen(program, area);
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (SamePixels(shown, SettledScreen(program, area))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << step << ": the screen shows what the windows do not paint";
}

class FrameLayoutProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "vireldan-program-frame-layout";
    const FolderFile files[] = {{"photo.jpg", kPhoto}};
    const std::string missing = MakePictureFolder(folder_.string(), files);
    if (!missing.empty()) SKIP_OR_FAIL_MISSING(missing + " is not installed");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string Folder() const { return fs::path(folder_).make_preferred().string() + "\\"; }
  SettingsValues NormalFrame() const {
    SettingsValues settings = FolderInSmallThumbnails(Folder());
    settings["Frame Layout/maximized"] = "0";
    return settings;
  }
  // A frame whose folder tree is 187 pixels wide and 143 high.
  SettingsValues DistinctLayout() const {
    SettingsValues settings = FolderInSmallThumbnails(Folder());
    settings["Frame Layout/leftpane"] = "187";
    settings["Frame Layout/dirpaney"] = "143";
    return settings;
  }

  fs::path folder_;
};

// A floating toolbar is hidden with its minimised frame, yet shown as far as the user is concerned.
TEST_F(FrameLayoutProgram, AFrameClosedMinimisedStoresThePanesAndTheBarAsTheyWereLastShown) {
  const struct {
    const char* close;
    bool onePicture;  // started for one picture, so minimised from the start
    bool minimise;    // minimised by the user before the close
    const char* maximized;
    bool floatBar;  // the toolbar dragged away from the frame first
    bool logOff;    // the session ends instead of a close
  } closes[] = {{"closed as shown", false, false, "1", false, false},
                {"closed after the user minimised it", false, true, "1", true, false},
                {"closed after the user minimised it from its normal size", false, true, "0", false, false},
                {"closed after a start for one picture", true, false, "1", false, false},
                {"logged off after the user minimised it", false, true, "0", true, true}};
  for (const auto& c : closes) {
    SettingsValues settings = DistinctLayout();
    settings["Frame Layout/maximized"] = c.maximized;
    RunningProgram program(settings, c.onePicture ? "\"" + Folder() + "photo.jpg\"" : "");
    ASSERT_TRUE(program.Frame()) << c.close;
    program.Settle();
    if (c.floatBar) DragToolBar(program, program.FindChild(TOOLBARCLASSNAMEA), Middle(ScreenClientRect(program.Frame())));
    if (c.minimise) ::PostMessageA(program.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (c.onePicture || c.minimise) {
      EXPECT_TRUE(WaitFor([&] { return ::IsIconic(program.Frame()); })) << c.close;
    }
    program.Settle();
    if (c.logOff) {
      Send(program.Frame(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
      Send(program.Frame(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    }
    ASSERT_TRUE(program.Close()) << c.close;
    EXPECT_EQ(StoredSetting("Frame Layout", "leftpane"), "187") << c.close;
    EXPECT_EQ(StoredSetting("Frame Layout", "dirpaney"), "143") << c.close;
    EXPECT_EQ(StoredSetting("Frame Layout", "maximized"), c.maximized) << c.close;
    EXPECT_EQ(StoredSetting("Frame Layout", "toolbar"), "1") << c.close;
  }
}

// The real frame. Under the real pointer a toolbar button shows its prompt until the pointer
// leaves the bar; the system menu's items show theirs too. Escape ends a drag of the folder
// tree's bar with the panes as they were. Dragged to the left, the toolbar stands beside the
// panes. Let go of in the middle of the frame, it floats in a window of its own captioned with
// its name, and its Key view button still reaches the frame, which shows the Key view and swaps
// in the Key toolbar there.
TEST_F(FrameLayoutProgram, TheFramePromptsCancelsSplitterDragsAndDocksAndFloatsTheToolbar) {
  RunningProgram program(FolderInSmallThumbnails(Folder()), "");
  const HWND bar = SettledToolBar(program);
  const HWND panes = ::GetDlgItem(program.Frame(), kOuterSplitterId);
  ASSERT_TRUE(bar && panes);
  POINT onButton = Middle(program.ToolBarButtonRect(bar, ID_KEY_VIEW_BUTTON));
  ::ClientToScreen(bar, &onButton);
  ASSERT_TRUE(MoveMouseTo(onButton));
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(0) == "Shows or hides the keys"; })) << program.StatusText(0);
  ASSERT_TRUE(MoveMouseTo(Middle(ScreenRect(panes))));
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(0) == "Ready"; })) << program.StatusText(0);
  const struct {
    UINT command;
    const char* prompt;
  } systemItems[] = {{SC_RESTORE, "Restores the window to normal size"},
                     {SC_MOVE, "Changes the window position"},
                     {SC_SIZE, "Changes the window size"},
                     {SC_MINIMIZE, "Reduces the window to an icon"},
                     {SC_MAXIMIZE, "Enlarges the window to full size"},
                     {SC_CLOSE, "Closes the active window; prompts to save documents"}};
  for (const auto& item : systemItems) {
    Send(program.Frame(), WM_MENUSELECT, MAKEWPARAM(item.command, MF_STRING | MF_SYSMENU),
         LPARAM(::GetSystemMenu(program.Frame(), FALSE)));
    EXPECT_EQ(program.StatusText(0), item.prompt);
  }
  Send(program.Frame(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);

  // Escape while the folder tree's bar is dragged puts it back, though Escape is also a command.
  const HWND tree = ::GetDlgItem(panes, kOuterSplitterId);
  const RECT treeBefore = ScreenRect(tree);
  const POINT onBar = {treeBefore.right + 2, Middle(treeBefore).y};
  ::PostMessageA(panes, WM_LBUTTONDOWN, MK_LBUTTON, At(panes, onBar));
  ::PostMessageA(panes, WM_MOUSEMOVE, MK_LBUTTON, At(panes, POINT{onBar.x + 100, onBar.y}));
  program.Settle();
  EXPECT_NE(ScreenRect(tree).right, treeBefore.right);
  GUITHREADINFO keys = {};
  keys.cbSize = sizeof keys;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(program.Frame(), nullptr), &keys);
  ::PostMessageA(keys.hwndFocus ? keys.hwndFocus : program.Frame(), WM_KEYDOWN, VK_ESCAPE, 0);
  program.Settle();
  EXPECT_EQ(ScreenRect(tree).right, treeBefore.right);

  const RECT client = ScreenClientRect(program.Frame());
  DragToolBar(program, bar, POINT{client.left + 4, Middle(client).y});
  const RECT docked = ScreenRect(bar), rest = ScreenRect(panes);
  EXPECT_EQ(docked.left, client.left);
  EXPECT_EQ(docked.top, client.top);
  EXPECT_GT(docked.bottom - docked.top, docked.right - docked.left);
  EXPECT_EQ(rest.left, docked.right);
  EXPECT_EQ(rest.top, client.top);

  DragToolBar(program, bar, Middle(client));
  const HWND floating = ::GetParent(bar);
  ASSERT_NE(floating, program.Frame());
  EXPECT_TRUE(::IsWindowVisible(floating));
  EXPECT_TRUE(::GetWindowLongPtrA(floating, GWL_STYLE) & WS_CAPTION);
  char caption[32] = {};
  ::GetWindowTextA(floating, caption, sizeof caption);
  EXPECT_STREQ(caption, "Toolbar");
  EXPECT_EQ(ScreenRect(panes).top, client.top);
  const LRESULT mainButtons = ::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0);
  const POINT button = Middle(program.ToolBarButtonRect(bar, ID_KEY_VIEW_BUTTON));
  const LPARAM center = MAKELPARAM(button.x, button.y);
  Send(bar, WM_LBUTTONDOWN, MK_LBUTTON, center);
  Send(bar, WM_LBUTTONUP, 0, center);
  program.Settle();
  const HWND inner = ::GetDlgItem(panes, kOuterSplitterId);
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(inner, kKeyViewPaneId)));
  EXPECT_GT(::SendMessageA(bar, TB_BUTTONCOUNT, 0, 0), mainButtons);
  EXPECT_EQ(::GetParent(bar), floating);
  ASSERT_TRUE(program.Close());
}

// Floating, the toolbar stays above the frame whatever the user clicks in it, also once the frame
// is maximised, and its buttons can be pressed there. Let go of at any edge of the screen, it
// floats wholly inside the work area.
TEST_F(FrameLayoutProgram, TheFloatingToolbarStaysAboveTheFrameAndOnTheScreen) {
  RunningProgram program(NormalFrame(), "");
  const HWND bar = SettledToolBar(program), frame = program.Frame();
  ASSERT_TRUE(bar);
  const RECT client = ScreenClientRect(frame);
  DragToolBar(program, bar, POINT{Middle(client).x, client.bottom - 120});
  const HWND floating = ::GetParent(bar);
  ASSERT_NE(floating, frame);
  // Away from the bar, the tree's items and the thumbnail.
  const auto in = [&](const char* className, bool atLeftEdge) {
    const HWND window = program.FindChild(className);
    return [window, atLeftEdge] {
      const RECT at = ScreenRect(window);
      return atLeftEdge ? POINT{at.left + 3, Middle(at).y} : POINT{Middle(at).x, (at.top + Middle(at).y) / 2};
    };
  };
  const struct {
    const char* place;
    std::function<POINT()> point;
  } clicks[] = {{"the thumbnails", in("VireldanThumbnailView", false)},
                {"the folder tree", in(WC_TREEVIEWA, true)},
                {"the status bar", in(STATUSCLASSNAMEA, false)},
                {"the caption", [&] { return POINT{Middle(ScreenRect(frame)).x, ScreenRect(frame).top + 10}; }}};
  POINT keyButton = Middle(program.ToolBarButtonRect(bar, ID_KEY_VIEW_BUTTON));
  ::ClientToScreen(bar, &keyButton);
  for (const char* state : {"shown", "maximised"}) {
    for (const auto& c : clicks) {
      ClickAt(c.point());
      program.Settle();
      ASSERT_TRUE(WaitFor([&] { return ::WindowFromPoint(keyButton) == bar; }, 5000)) << state << ", " << c.place;
    }
    ::PostMessageA(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return ::IsZoomed(frame) != FALSE; }));
  }
  ClickAt(keyButton);
  const HWND inner = ::GetDlgItem(::GetDlgItem(frame, kOuterSplitterId), kOuterSplitterId);
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(::GetDlgItem(inner, kKeyViewPaneId)) != FALSE; }));
  ::PostMessageA(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(WaitFor([&] { return !::IsZoomed(frame); }));

  RECT work = {};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const POINT middle = Middle(work);
  const struct {
    const char* edge;
    POINT drop;
  } drops[] = {{"left", {work.left + 1, middle.y}},         {"top", {middle.x, work.top + 1}},
               {"right", {work.right - 2, middle.y}},       {"bottom", {middle.x, work.bottom - 2}},
               {"bottom right", {work.right - 2, work.bottom - 2}}};
  for (const auto& d : drops) {
    DockByDoubleClick(program, floating);
    ASSERT_EQ(::GetParent(bar), frame) << "before the drop at the " << d.edge << " edge";
    DragToolBar(program, bar, d.drop);
    RECT placed = ScreenRect(floating), inside = {};
    ::IntersectRect(&inside, &placed, &work);
    EXPECT_TRUE(::EqualRect(&inside, &placed)) << "dropped at the " << d.edge << " edge, it lies at " << placed.left
                                               << "," << placed.top << "-" << placed.right << "," << placed.bottom;
  }
  ASSERT_TRUE(program.Close());
}

// The toolbar dragged to every side and back, floated, narrowed and widened and docked again
// leaves no image of itself on the screen, and each of its rows shows its own buttons. Floated
// from any side, it shows the same buttons.
TEST_F(FrameLayoutProgram, AMovedToolbarLeavesNoImageOfItselfBehind) {
  RunningProgram program(NormalFrame(), "");
  const HWND bar = SettledToolBar(program), frame = program.Frame();
  ASSERT_TRUE(bar);
  const RECT client = ScreenClientRect(frame);
  const POINT middle = Middle(client);
  DragToolBar(program, bar, middle);
  const HWND floating = ::GetParent(bar);
  const Cimage floatedFromTheTop = SettledScreen(program, ScreenRect(floating));
  DockByDoubleClick(program, floating);
  const struct {
    const char* side;
    POINT drop;
  } docks[] = {{"left", {client.left + 4, middle.y}},       {"right", {client.right - 4, middle.y}},
               {"left again", {client.left + 4, middle.y}}, {"bottom", {middle.x, client.bottom - 4}},
               {"top", {middle.x, client.top + 4}},          {"left once more", {client.left + 4, middle.y}}};
  for (const auto& d : docks) {
    DragToolBar(program, bar, d.drop);
    EXPECT_TRUE(PaintedAsShown(program, frame, std::string("docked ") + d.side));
  }
  DragToolBar(program, bar, middle);
  ASSERT_EQ(::GetParent(bar), floating);
  EXPECT_TRUE(PaintedAsShown(program, frame, "floated"));
  EXPECT_TRUE(SamePixels(SettledScreen(program, ScreenRect(floating)), floatedFromTheTop)) << "floated from the left";

  const LONG oneRow = ScreenRect(floating).right - ScreenRect(floating).left;
  for (const auto& size : {std::make_pair("narrowed to three rows", oneRow / 3 + 12),
                           std::make_pair("widened to two rows", oneRow / 2 + 12)}) {
    const RECT at = ScreenRect(floating);
    DragWithThePointer(POINT{at.right - 2, at.bottom - 2}, POINT{at.left + size.second, at.bottom - 2});
    EXPECT_TRUE(PaintedAsShown(program, floating, size.first));
  }
  DockByDoubleClick(program, floating);
  ASSERT_EQ(::GetParent(bar), frame);
  EXPECT_TRUE(PaintedAsShown(program, frame, "docked by a double click"));
  ASSERT_TRUE(program.Close());
}

}  // namespace
