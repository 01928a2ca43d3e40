// The main frame's panes and its maximised state as the user left them outlive a close while the
// frame is minimised (from the taskbar, or after a start for one picture, which starts minimised):
// the settings keep what the frame was last shown as, not a frame with no room. The toolbar goes
// where the user drags it, and the panes make room for it there; the button under the pointer
// and the highlighted item of the system menu show their prompts in the status bar.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_ids.h"
#include "missing_files.h"
#include "running_program.h"
#include "ui_driver.h"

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

// Picks the toolbar up by the empty part at its far end and lets go of it at the screen point.
void DragToolBar(HWND bar, POINT drop) {
  const RECT at = ScreenRect(bar);
  Send(bar, WM_LBUTTONDOWN, MK_LBUTTON, At(bar, POINT{at.right - 3, at.bottom - 3}));
  Send(bar, WM_MOUSEMOVE, MK_LBUTTON, At(bar, drop));
  Send(bar, WM_LBUTTONUP, 0, At(bar, drop));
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
  // A frame whose folder tree is 187 pixels wide and 143 high.
  SettingsValues DistinctLayout() const {
    SettingsValues settings = FolderInSmallThumbnails(Folder());
    settings["Frame Layout/leftpane"] = "187";
    settings["Frame Layout/dirpaney"] = "143";
    return settings;
  }

  fs::path folder_;
};

TEST_F(FrameLayoutProgram, AFrameClosedMinimisedStoresThePanesAsTheyWereLastShown) {
  const struct {
    const char* close;
    bool onePicture;  // started for one picture, so minimised from the start
    bool minimise;    // minimised by the user before the close
    const char* maximized;
  } closes[] = {{"closed as shown", false, false, "1"},
                {"closed after the user minimised it", false, true, "1"},
                {"closed after the user minimised it from its normal size", false, true, "0"},
                {"closed after a start for one picture", true, false, "1"}};
  for (const auto& c : closes) {
    SettingsValues settings = DistinctLayout();
    settings["Frame Layout/maximized"] = c.maximized;
    RunningProgram program(settings, c.onePicture ? "\"" + Folder() + "photo.jpg\"" : "");
    ASSERT_TRUE(program.Frame()) << c.close;
    program.Settle();
    if (c.minimise) ::PostMessageA(program.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (c.onePicture || c.minimise) {
      EXPECT_TRUE(WaitFor([&] { return ::IsIconic(program.Frame()); })) << c.close;
    }
    program.Settle();
    ASSERT_TRUE(program.Close()) << c.close;
    EXPECT_EQ(StoredSetting("Frame Layout", "leftpane"), "187") << c.close;
    EXPECT_EQ(StoredSetting("Frame Layout", "dirpaney"), "143") << c.close;
    EXPECT_EQ(StoredSetting("Frame Layout", "maximized"), c.maximized) << c.close;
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
  DragToolBar(bar, POINT{client.left + 4, Middle(client).y});
  program.Settle();
  const RECT docked = ScreenRect(bar), rest = ScreenRect(panes);
  EXPECT_EQ(docked.left, client.left);
  EXPECT_EQ(docked.top, client.top);
  EXPECT_GT(docked.bottom - docked.top, docked.right - docked.left);
  EXPECT_EQ(rest.left, docked.right);
  EXPECT_EQ(rest.top, client.top);

  DragToolBar(bar, Middle(client));
  program.Settle();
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

}  // namespace
