// The thumbnail view's commands in Vireldan.exe, given as the user gives them, with the real mouse
// and keyboard: the selection commands by their accelerators, the move in slide order after a
// right click chose the place, the dialogs of Go To (a path typed in it, or the folder shown),
// Confirmations and Hot Keys, Auto Sort while another window changes the folder shown, and a
// picture added to the screen saver's ordered folder. What the commands did is read from the
// program's status bar and from the folder's "vireldan.sts".
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "command_ids.h"
#include "resource.h"
#include "running_program.h"
#include "slide_order_bytes.h"
#include "test_program_folder_win.h"
#include "ui_driver.h"

namespace {

namespace fs = std::filesystem;

// A control's text, also in another process (GetWindowText would give its caption there).
std::string Text(HWND window) {
  char text[600] = {};
  ::SendMessageA(window, WM_GETTEXT, sizeof text, LPARAM(text));
  return text;
}

// Six pictures a..f (their content does not matter: an undecodable file is shown as a crossed
// box), in a slide order by name, shown as 40-pixel thumbnails without captions (50-pixel cells)
// in slide order.
class ThumbnailCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "vireldan-program-commands";
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Other files");
    std::string order = SlideHeader();
    for (char name = 'a'; name <= 'f'; ++name) {
      std::ofstream(folder_ / (std::string(1, name) + ".jpg"), std::ios::binary) << "not really a picture";
      order += SlideRecordBytes(std::string(1, name) + ".jpg", name - 'a');
    }
    std::ofstream(folder_ / "vireldan.sts", std::ios::binary) << order;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::remove_all(saver_, ignored);
  }
  SettingsValues Settings() const {
    SettingsValues settings = FolderInSmallThumbnails(Folder());
    settings.insert({{"Thumbnails/sortby", "4"}, {"Frame Layout/left", "100"}, {"Frame Layout/top", "100"},
                     {"Frame Layout/right", "800"}, {"Frame Layout/bottom", "600"}, {"Frame Layout/maximized", "0"}});
    return settings;
  }
  std::string Folder() const { return fs::path(folder_).make_preferred().string() + "\\"; }
  // The program in front, on top of everything else on the display, its view found.
  void Start(RunningProgram& program) {
    ASSERT_TRUE(program.Frame());
    ASSERT_TRUE(program.WaitForFolderShown(Folder()));
    program.Settle();
    view_ = program.FindChild("VireldanThumbnailView");
    ASSERT_TRUE(view_);
    ::SetWindowPos(program.Frame(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(program.Frame());
  }
  void ClickCell(int column, int row) {
    POINT point = {column * 50 + 25, row * 50 + 25};
    ::ClientToScreen(view_, &point);
    ASSERT_TRUE(MoveMouseTo(point));
    PressLeftButton(true);
    PressLeftButton(false);
  }
  // The selection pane's text, waited for: the text when it came, else what the pane shows.
  static std::string Status(const RunningProgram& program, const std::string& text) {
    return WaitFor([&] { return program.StatusText(2) == text; }) ? text : program.StatusText(2);
  }
  std::string StsBytes() const { return StsBytesIn(folder_); }
  static std::string StsBytesIn(const fs::path& folder) {
    std::ifstream in(folder / "vireldan.sts", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path folder_;
  // The screen saver's folder beside the program, which only the test that makes it uses.
  const fs::path saver_ = fs::path(TestProgramFolder()) / "vnsaver";
  HWND view_ = nullptr;
};

TEST_F(ThumbnailCommands, SelectionCommandsAndTheMoveInSlideOrderReachTheView) {
  RunningProgram program(Settings(), "");
  Start(program);
  EXPECT_EQ(Status(program, "6 File(s), 0Kb Total"), "6 File(s), 0Kb Total");
  ClickCell(1, 0);
  EXPECT_EQ(Status(program, "1 Selected,  0Kb "), "1 Selected,  0Kb ");
  const struct {
    WORD key;
    const char* shows;
  } steps[] = {
      {'A', "6 Selected,  0Kb "},     // Select All
      {'D', "6 File(s), 0Kb Total"},  // Deselect All keeps the six for Reselect
      {'R', "6 Selected,  0Kb "},     // Reselect
      {'I', "6 File(s), 0Kb Total"},  // Invert
      {'I', "6 Selected,  0Kb "},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("Ctrl+") + char(step.key));
    TypeKey(step.key, {VK_CONTROL});
    EXPECT_EQ(Status(program, step.shows), step.shows);
  }

  // d and b selected, a right click on a (which selects a alone), then the move: b and d go
  // before a, and the folder's slide order records it. These clicks are posted, in the order the
  // view takes them: Wine takes the keyboard's state afresh from the display when a click moves
  // the focus, and the display never saw a Ctrl from SendInput.
  TypeKey('D', {VK_CONTROL});
  EXPECT_EQ(Status(program, "6 File(s), 0Kb Total"), "6 File(s), 0Kb Total");
  const auto post = [&](UINT message, WPARAM keys, int column) {
    ::PostMessageA(view_, message, keys, MAKELPARAM(column * 50 + 25, 25));
  };
  post(WM_LBUTTONDOWN, MK_LBUTTON, 3);
  post(WM_LBUTTONUP, 0, 3);
  post(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 1);
  post(WM_LBUTTONUP, MK_CONTROL, 1);
  EXPECT_EQ(Status(program, "2 Selected,  0Kb "), "2 Selected,  0Kb ");
  post(WM_RBUTTONDOWN, MK_RBUTTON, 0);
  post(WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(Status(program, "1 Selected,  0Kb "), "1 Selected,  0Kb ");
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_MOVE_IN_SLIDE_ORDER, 0);
  std::string moved = SlideHeader();
  int position = 0;
  for (const char* name : {"b.jpg", "d.jpg", "a.jpg", "c.jpg", "e.jpg", "f.jpg"}) moved += SlideRecordBytes(name, position++);
  EXPECT_TRUE(WaitFor([&] { return StsBytes() == moved; })) << SlideRecordsText(StsBytes());
  EXPECT_EQ(Status(program, "2 Selected,  0Kb "), "2 Selected,  0Kb ");
  EXPECT_TRUE(program.Close());
}

TEST_F(ThumbnailCommands, GoToConfirmationsAndHotKeysOpenTheirDialogs) {
  RunningProgram program(Settings(), "");
  Start(program);
  ClickCell(0, 0);

  // Go To opens on the folder shown, without its backslash; Enter goes to the folder typed, its
  // blank kept; a folder made after the tree listed its parent is reached too, and the last folder
  // is kept for the next start.
  TypeKey('G', {VK_CONTROL});
  HWND dialog = program.WaitForWindow("Go To Specified Path");
  ASSERT_TRUE(dialog);
  const HWND edit = ::GetDlgItem(dialog, IDC_GO_TO_PATH);
  EXPECT_EQ(Text(edit), Folder().substr(0, Folder().size() - 1));
  const std::string other = Folder() + "Other files";
  TypeKey(VK_END);
  TypeText("\\Other files");
  EXPECT_TRUE(WaitFor([&] { return Text(edit) == other; })) << Text(edit);
  TypeKey(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(1) == other + "\\"; })) << program.StatusText(1);
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(2) == "0 File(s), 0Kb Total"; })) << program.StatusText(2);
  const std::string later = Folder() + "Made later";
  fs::create_directory(later);
  TypeKey('G', {VK_CONTROL});
  dialog = program.WaitForWindow("Go To Specified Path");
  ASSERT_TRUE(dialog);
  ::SendMessageA(::GetDlgItem(dialog, IDC_GO_TO_PATH), WM_SETTEXT, 0, LPARAM(later.c_str()));
  TypeKey(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(1) == later + "\\"; })) << program.StatusText(1);
  // A path emptied goes nowhere, and the next start still shows the folder shown now.
  TypeKey('G', {VK_CONTROL});
  dialog = program.WaitForWindow("Go To Specified Path");
  ASSERT_TRUE(dialog);
  ::SendMessageA(::GetDlgItem(dialog, IDC_GO_TO_PATH), WM_SETTEXT, 0, LPARAM(""));
  TypeKey(VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));

  TypeKey('C', {VK_MENU});
  dialog = program.WaitForWindow("Confirmations");
  ASSERT_TRUE(dialog);
  PressButton(dialog, IDCANCEL);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));

  TypeKey('H', {VK_CONTROL});
  dialog = program.WaitForWindow("Vireldan Hot Keys    Ctrl-H");
  ASSERT_TRUE(dialog);
  PressButton(dialog, IDOK);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
  ASSERT_TRUE(program.Close());
  EXPECT_EQ(StoredSetting("Main Options", "mainpath"), later + "\\");
}

// Previous Dir, and Go To the folder the tree shows, after a subfolder listing show the folder
// itself again; Auto Sort, once the user says yes, moves the series into its subfolder, opens
// the folder's branch in the tree so the new subfolder shows, and leaves the program in front.
TEST_F(ThumbnailCommands, PreviousDirAndGoToListTheFolderAgainAndAutoSortOpensItsBranch) {
  const fs::path series = folder_ / "Series";
  fs::create_directories(series / "Deeper");
  for (int i = 1; i <= 6; ++i)
    std::ofstream(series / ("IMG_000" + std::to_string(i) + ".jpg"), std::ios::binary) << "not really a picture";
  std::ofstream(series / "Deeper" / "x.jpg", std::ios::binary) << "not really a picture";
  const std::string shown = fs::path(series).make_preferred().string() + "\\";
  RunningProgram program(FolderInSmallThumbnails(shown), "");
  ASSERT_TRUE(program.WaitForFolderShown(shown));
  program.Settle();
  EXPECT_EQ(Status(program, "6 File(s), 0Kb Total"), "6 File(s), 0Kb Total");
  for (const UINT back : {ID_PREVIOUS_DIR, ID_GO_TO}) {
    SCOPED_TRACE(back == ID_GO_TO ? "Go To" : "Previous Dir");
    ::PostMessageA(program.Frame(), WM_COMMAND, ID_SUBFOLDER_CONTENTS, 0);
    EXPECT_EQ(Status(program, "7 File(s), 0Kb Total"), "7 File(s), 0Kb Total");
    ::PostMessageA(program.Frame(), WM_COMMAND, back, 0);
    if (back == ID_GO_TO) program.AnswerDialog("Go To Specified Path", IDOK);  // the folder shown
    EXPECT_EQ(Status(program, "6 File(s), 0Kb Total"), "6 File(s), 0Kb Total");
    EXPECT_TRUE(WaitFor([&] { return program.StatusText(1) == shown; })) << program.StatusText(1);
  }

  const HWND tree = program.FindChild("SysTreeView32");
  ASSERT_TRUE(tree);
  const auto selectionOpen = [tree] {
    const LPARAM selected = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    return selected && (::SendMessageA(tree, TVM_GETITEMSTATE, WPARAM(selected), TVIS_EXPANDED) & TVIS_EXPANDED);
  };
  ASSERT_FALSE(selectionOpen());
  ::SetForegroundWindow(program.Frame());
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_AUTO_SORT, 0);
  EXPECT_EQ(program.AnswerDialog("Vireldan", IDYES).rfind("This command will create sub-directories,", 0), 0u);
  EXPECT_TRUE(WaitFor([&] { return fs::exists(series / "IMG_" / "IMG_0006.jpg"); }));
  EXPECT_EQ(Status(program, "0 File(s), 0Kb Total"), "0 File(s), 0Kb Total");
  EXPECT_TRUE(WaitFor(selectionOpen)) << "the folder's branch shows its new subfolder";
  // The progress window gone, the keys reach the program again.
  EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == program.Frame(); })) << ::GetForegroundWindow();
  EXPECT_TRUE(program.Close());
}

// A favourite folder chosen (a double-click in the Favorite Folders window) while Auto Sort moves
// the series: the sort finishes in the folder it began in, and afterwards the favourite is shown
// with all its pictures, none of them moved.
TEST_F(ThumbnailCommands, AFavoriteChosenDuringAutoSortIsListedWholeAfterIt) {
  const fs::path series = folder_ / "Series", favorite = folder_ / "Favorite";
  fs::create_directories(series);
  fs::create_directories(favorite);
  const std::string groups = "abcdefghijklmnopqrst";
  for (const char group : groups)
    for (int i = 1; i <= 6; ++i)
      std::ofstream(series / ("g" + std::string(1, group) + "_" + std::to_string(i) + ".jpg")) << "not a picture";
  for (int i = 1; i <= 8; ++i) std::ofstream(favorite / ("fav_" + std::to_string(i) + ".jpg")) << "not a picture";
  const FavoriteFolders favorites(fs::path(favorite).make_preferred().string());
  const std::string shown = fs::path(series).make_preferred().string() + "\\";
  RunningProgram program(FolderInSmallThumbnails(shown), "");
  ASSERT_TRUE(program.WaitForFolderShown(shown));
  program.Settle();
  ASSERT_TRUE(WaitFor([&] { return program.StatusText(2) == "120 File(s), 0Kb Total"; })) << program.StatusText(2);
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_FAVORITES_SHOW, 0);
  const HWND favoritesWindow = program.WaitForWindow("Favorite Folders");
  ASSERT_TRUE(favoritesWindow);
  const HWND list = ::GetDlgItem(favoritesWindow, IDC_FAVORITES_LIST);

  ::PostMessageA(program.Frame(), WM_COMMAND, ID_AUTO_SORT, 0);
  // The main frame has the question's caption too: the question is the dialog.
  const HWND question = program.WaitForDialog("Vireldan");
  ASSERT_TRUE(question);
  // Yes, and the double-click right behind it: the program takes it once the sort has begun.
  ::PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), LPARAM(::GetDlgItem(question, IDYES)));
  for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
    ::PostMessageA(list, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(20, 8));
  const std::string favoriteShown = fs::path(favorite).make_preferred().string() + "\\";
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(1) == favoriteShown; }, 30000)) << program.StatusText(1);
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(2) == "8 File(s), 0Kb Total"; }, 30000)) << program.StatusText(2);
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(fs::exists(favorite / ("fav_" + std::to_string(i) + ".jpg"))) << i;
  EXPECT_FALSE(fs::exists(favorite / "fav_"));
  for (const char group : groups)
    EXPECT_TRUE(fs::exists(series / ("g" + std::string(1, group) + "_") / ("g" + std::string(1, group) + "_6.jpg")))
        << group;
  EXPECT_TRUE(program.Close());
}

// The screen saver's folder (beside the program), in the order the user gave it: c, a, b. A
// picture put there from outside while it is shown follows that order, and leaving the folder
// records it so, at a place of its own: coming back, a restart and the screen saver keep the
// user's order in front of it.
TEST_F(ThumbnailCommands, APictureAddedToTheOrderedScreenSaverFolderFollowsTheOrder) {
  fs::create_directories(saver_);
  std::string order = SlideHeader();
  int position = 0;
  for (const char* name : {"c.jpg", "a.jpg", "b.jpg"}) {
    std::ofstream(saver_ / name, std::ios::binary) << "not really a picture";
    order += SlideRecordBytes(name, position++);
  }
  std::ofstream(saver_ / "vireldan.sts", std::ios::binary) << order;

  const std::string shown = fs::path(saver_).make_preferred().string() + "\\";
  RunningProgram program(FolderInSmallThumbnails(shown), "");
  ASSERT_TRUE(program.WaitForFolderShown(shown));
  program.Settle();
  EXPECT_EQ(Status(program, "3 File(s), 0Kb Total"), "3 File(s), 0Kb Total");
  std::ofstream(saver_ / "0-new.jpg", std::ios::binary) << "not really a picture";
  EXPECT_EQ(Status(program, "4 File(s), 0Kb Total"), "4 File(s), 0Kb Total");
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_SUBFOLDER_CONTENTS, 0);
  const std::string recorded = order + SlideRecordBytes("0-new.jpg", 3);
  EXPECT_TRUE(WaitFor([&] { return StsBytesIn(saver_) == recorded; })) << SlideRecordsText(StsBytesIn(saver_));
  EXPECT_TRUE(program.Close());
}

}  // namespace
