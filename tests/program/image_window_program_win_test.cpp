// Image windows in Vireldan.exe: a double-click on a thumbnail opens the photograph in a window
// of its own, shown pixel for pixel; the window zooms by its commands and tells the pixel under
// the pointer (the nearest one of the picture when the pointer is beside it); Space closes it and
// opens the next file; Prev window brings a lone window to the front; Enter closes it and the main
// frame comes back to the front; with "dismissonmore" the sixth window closes the oldest (one
// without an unsaved edit first); with "dismissondelay" a window goes only once a crop rectangle
// held past the delay is drawn. Close All, exit and that limit ask before a modified picture
// goes, as its own close box does, with the picture in front; Escape or the question's close box
// keep it and stop what asked. The view's Rename and Delete act on the file chosen while an image
// window's Save As or the Favorite Folders window changes the listing under their questions. What
// the windows show is read from the screen and compared with the file decoded here.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command_ids.h"
#include "dialog_user_win.h"
#include "image_window_rules.h"
#include "key_index.h"
#include "key_test_support.h"
#include "missing_files.h"
#include "property_sheet_driver.h"
#include "resource.h"
#include "running_program.h"
#include "save_dialog_user_win.h"
#include "ui_driver.h"
#include "viewer_pictures.h"

namespace {

namespace fs = std::filesystem;

// A photograph that fits the screen, 640 × 428, under six names.
constexpr char kPhoto[] = "/usr/libexec/installed-tests/gdk-pixbuf/bug143608-comment.jpg";
const char* const kNames[] = {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"};
// The thumbnail view's cells at "Thumbnail Size" 4.
constexpr int kCell = 50;

std::string Caption(const char* name, const char* ratio) {
  return std::string(name) + " 640 X 428  @  " + ratio;
}

class ImageWindowProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "vireldan-program-image-window";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const char* name : kNames) {
      std::error_code error;
      fs::copy_file(std::string("Z:") + kPhoto, folder_ / name, error);
      if (error) SKIP_OR_FAIL_MISSING(std::string(kPhoto) + " is not installed");
    }
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string Folder() const { return fs::path(folder_).make_preferred().string() + "\\"; }
  // The test's settings, with what else it needs (which goes first).
  SettingsValues Settings(const char* dismissOnMore, const char* limit = "5", SettingsValues more = {}) const {
    more.insert({{"Main Options/tipson", "0"},       {"Main Options/mainpath", Folder()},
                 {"Thumbnails/Thumbnail Size", "4"}, {"Thumbnails/sortby", "0"},
                 {"Picture Frames/position", "1"},   {"Picture Frames/viewstyle", "0"},
                 {"Picture Frames/dismissonmore", dismissOnMore},
                 {"Picture Frames/dismissonimages", limit},
                 {"Audio/playondisplay", "0"},       {"Frame Layout/maximized", "0"}});
    return more;
  }
  HWND Start(RunningProgram& program) {
    if (!program.Frame() || !program.WaitForFolderShown(Folder())) return nullptr;
    program.Settle();
    return program.FindChild("VireldanThumbnailView");
  }
  static void DoubleClick(HWND view, int cell, WPARAM keys = 0) {
    const LPARAM at = MAKELPARAM(cell * kCell + kCell / 2, kCell / 2);
    ::PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    ::PostMessageA(view, WM_LBUTTONUP, keys, at);
    ::PostMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON | keys, at);
    ::PostMessageA(view, WM_LBUTTONUP, keys, at);
  }
  // The first file opened by a double-click: its window, null when none came.
  HWND OpenFirstFile(RunningProgram& program) {
    const HWND view = Start(program);
    if (!view) return nullptr;
    DoubleClick(view, 0);
    return program.WaitForWindow(Caption("a.jpg", "1:1"));
  }
  static bool Gone(HWND window) {
    return WaitFor([window] { return !::IsWindow(window); });
  }
  // The window is in front of the other (nearer the top of the desktop's order).
  static bool InFrontOf(HWND upper, HWND lower) {
    for (HWND window = ::GetWindow(lower, GW_HWNDPREV); window; window = ::GetWindow(window, GW_HWNDPREV))
      if (window == upper) return true;
    return false;
  }
  // The file in the cell opened pixel for pixel in a window of its own (Ctrl: pan/zoom mode).
  static HWND OpenOneToOne(RunningProgram& program, HWND view, int cell) {
    DoubleClick(view, cell, MK_CONTROL);
    return program.WaitForWindow(Caption(kNames[cell], "1:1"));
  }
  // An edit that leaves the window's picture unsaved.
  static void Modify(const RunningProgram& program, HWND window) {
    ::PostMessageA(window, WM_COMMAND, ID_ROTATE_180, 0);
    program.Settle();
  }
  // The first two files opened pixel for pixel, the newer one edited; null windows when the
  // program or a window did not come.
  struct TwoWindows {
    HWND view = nullptr;
    HWND older = nullptr;
    HWND edited = nullptr;
  };
  TwoWindows OpenTwoAndEditTheNewer(RunningProgram& program) {
    TwoWindows windows;
    windows.view = Start(program);
    if (!windows.view) return windows;
    windows.older = OpenOneToOne(program, windows.view, 0);
    windows.edited = OpenOneToOne(program, windows.view, 1);
    if (windows.edited) Modify(program, windows.edited);
    return windows;
  }
  // The question before a modified picture goes, answered: No closes the window; Yes offers the
  // save, and Cancel there keeps the window. The question's text.
  static std::string AnswerSaveQuestion(const RunningProgram& program, bool keep) {
    const std::string asked = program.AnswerDialog("Save modified image?", keep ? IDOK : IDNO);
    if (keep && program.AnswerDialog("Save As", IDCANCEL) == "(no dialog)") return asked + " (no Save As)";
    return asked;
  }
  // The question put away without an answer, as the user does: Escape typed into it, or its
  // close box.
  enum class PutAway { kEscape, kCloseBox };
  struct Question {
    HWND about = nullptr;       // the window that asks, null when no question came
    bool aboutInFront = false;  // that window was in front of the main frame while it asked
    bool gone = false;          // the question went
  };
  static Question PutSaveQuestionAway(const RunningProgram& program, PutAway how) {
    Question question;
    const HWND box = program.WaitForWindow("Save modified image?");
    if (!box) return question;
    question.about = ::GetWindow(box, GW_OWNER);
    question.aboutInFront = InFrontOf(question.about, program.Frame());
    if (how == PutAway::kEscape) {
      if (!WaitFor([box] { return ::GetForegroundWindow() == box; }, 3000)) ::SetForegroundWindow(box);
      TypeKey(VK_ESCAPE);
    } else {
      ::PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    question.gone = WaitUntilClosed(box, 20000);
    return question;
  }

  fs::path folder_;
};

TEST_F(ImageWindowProgram, ADoubleClickShowsThePhotographAndEnterCloses) {
  RunningProgram program(Settings("0"), "");
  const HWND window = OpenFirstFile(program);
  ASSERT_TRUE(window);
  EXPECT_FALSE(::GetWindowLongA(window, GWL_STYLE) & WS_VSCROLL) << "a picture that fits opens autosizing";

  Cimage file;
  file.LoadImageA((folder_ / "a.jpg").string().c_str(), 0, 0, 5);
  ASSERT_TRUE(file.m_pixels);
  ::SetForegroundWindow(window);
  Cimage shown = ShownPicture(window, false, "image_window_program");
  // The frame's overheads leave a margin of two pixels around the picture.
  EXPECT_EQ(shown.m_width, 644);
  EXPECT_EQ(shown.m_height, 432);
  EXPECT_EQ(LargestDifference(file, shown, 2, 2), 0);
  ShownPicture(window, true, "image_window_program_frame");

  // Over an autosizing window the status bar names the file.
  ::PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(1) == Folder() + "a.jpg"; })) << program.StatusText(1);

  // Zoom In from 100 % gives 2:1; two steps out 1:2, where the picture sits in the middle of the
  // window with room around it.
  ::PostMessageA(window, WM_COMMAND, ID_ZOOM_IN, 0);
  ASSERT_TRUE(program.WaitForWindow(Caption("a.jpg", "2:1")));
  ::PostMessageA(window, WM_COMMAND, ID_ZOOM_OUT, 0);
  ::PostMessageA(window, WM_COMMAND, ID_ZOOM_OUT, 0);
  ASSERT_TRUE(program.WaitForWindow(Caption("a.jpg", "1:2")));
  ShownPicture(window, true, "image_window_program_half");
  const struct {
    POINT client;
    int x, y;
  } readOuts[] = {{{1, 1}, 0, 0}, {{2000, 2000}, 639, 427}};  // beside the picture: its nearest pixel
  for (const auto& r : readOuts) {
    ::PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(r.client.x, r.client.y));
    const std::string expected = PixelStatusText(r.x, r.y, file.GetRGB(r.x, r.y));
    EXPECT_TRUE(WaitFor([&] { return program.StatusText(1) == expected; })) << program.StatusText(1);
  }

  // Space closes the window and the thumbnail view opens the next file in a new one.
  ::PostMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_TRUE(Gone(window));
  const HWND next = program.WaitForWindow(Caption("b.jpg", "1:1"));
  ASSERT_TRUE(next);

  // Prev window brings the one window back in front of the main frame.
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_WINDOW_FRONT, 0);
  ASSERT_TRUE(WaitFor([&] { return InFrontOf(program.Frame(), next); }));
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_WINDOW_PREV, 0);
  EXPECT_TRUE(WaitFor([&] { return InFrontOf(next, program.Frame()); })) << "F7 with one image window";

  // Enter closes the window without a question (nothing was changed), and the main frame is in
  // front again.
  ::PostMessageA(next, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(Gone(next));
  EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == program.Frame(); }));
  EXPECT_TRUE(program.Close());
}

// With "dismissondelay" on, a crop rectangle drawn with Shift and the button held past the delay
// keeps its window: the timer waits until the rectangle is drawn, then the window goes, and the
// program goes on.
TEST_F(ImageWindowProgram, TheDismissTimerWaitsForACropRectangleBeingDrawn) {
  const SettingsValues dismissAfterThreeSeconds = {{"Picture Frames/dismissondelay", "1"},
                                                   {"Picture Frames/dismisstime", "3"}};
  RunningProgram program(Settings("0", "5", dismissAfterThreeSeconds), "");
  const HWND view = Start(program);
  ASSERT_TRUE(view);
  // The window opens centred on the screen, under the pointer waiting there: the press comes at
  // once, well within the delay.
  const POINT centre = {::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2};
  ASSERT_TRUE(MoveMouseTo(centre));
  DoubleClick(view, 0);
  const HWND window = program.WaitForWindow(Caption("a.jpg", "1:1"));
  ASSERT_TRUE(window);
  ASSERT_TRUE(WaitFor([&] { return ::WindowFromPoint(centre) == window; }, 2000));
  PressKey(VK_SHIFT, true);
  PressLeftButton(true);
  MoveMouseTo(POINT{centre.x + 80, centre.y + 50});
  const bool keptWhileDrawing = ::IsWindow(window);
  ::Sleep(5000);  // the delay and two seconds more
  const bool keptPastTheDelay = ::IsWindow(window);
  PressLeftButton(false);
  PressKey(VK_SHIFT, false);
  EXPECT_TRUE(keptWhileDrawing) << "the press came too late: the window had gone";
  EXPECT_TRUE(keptPastTheDelay);
  EXPECT_TRUE(Gone(window)) << "once the rectangle is drawn, the window goes";
  EXPECT_TRUE(program.Close());
}

// New windows take the corners from the top right on. A screen capture makes its missing folder
// chain and opens its picture quietly: standing alone, not above the main frame. A file that does
// not load and a capture that cannot be written are told over the main frame, and the capture's
// number counts only the files written.
TEST_F(ImageWindowProgram, CornersCapturesAndFailuresToldOverTheMainFrame) {
  const fs::path captures = folder_ / "captures" / "of the screen";
  const std::string capturePath = fs::path(captures).make_preferred().string();
  SettingsValues settings = Settings("0");
  settings["Picture Frames/position"] = "0";
  for (const auto& [name, value] : SettingsValues{{"window", "1"}, {"display", "1"}, {"index", "7"},
                                                  {"path", capturePath}, {"prefix", "Shot"}})
    settings["Capture/" + name] = value;
  std::ofstream(folder_ / "g.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 not really a picture";
  RunningProgram program(settings, "");
  const HWND view = Start(program);
  ASSERT_TRUE(view);
  const HWND first = OpenOneToOne(program, view, 0);
  const HWND second = OpenOneToOne(program, view, 1);
  ASSERT_TRUE(first && second);
  RECT screen = {}, at = {};
  ::GetClientRect(::GetDesktopWindow(), &screen);
  ::GetWindowRect(first, &at);
  EXPECT_EQ(at.right, std::min<LONG>(screen.right, ::GetSystemMetrics(SM_CXMAXIMIZED)));
  EXPECT_EQ(at.top, 0);
  ::GetWindowRect(second, &at);
  EXPECT_EQ(at.left, 0);
  EXPECT_EQ(at.bottom, std::min<LONG>(screen.bottom, ::GetSystemMetrics(SM_CYMAXIMIZED)));

  DoubleClick(view, 6);
  EXPECT_EQ(::GetWindow(program.WaitForDialog("Vireldan"), GW_OWNER), program.Frame());
  EXPECT_EQ(program.AnswerDialog("Vireldan", IDOK), "Error loading image file");

  ::PostMessageA(program.Frame(), WM_HOTKEY, 256, 0);
  const HWND shot = program.WaitForWindowStartingWith("Shot7.jpg ");
  ASSERT_TRUE(shot);
  EXPECT_EQ(::GetWindow(shot, GW_OWNER), nullptr);
  fs::create_directory(captures / "Shot8.jpg");  // in the way of the next capture
  ::PostMessageA(program.Frame(), WM_HOTKEY, 256, 0);
  EXPECT_EQ(::GetWindow(program.WaitForDialog("Vireldan"), GW_OWNER), program.Frame());
  EXPECT_EQ(program.AnswerDialog("Vireldan", IDOK), "Error writing image " + capturePath + "\\Shot8.jpg");
  fs::remove(captures / "Shot8.jpg");
  ::PostMessageA(program.Frame(), WM_HOTKEY, 256, 0);
  EXPECT_TRUE(program.WaitForWindowStartingWith("Shot8.jpg "));
  EXPECT_TRUE(program.Close());
  EXPECT_EQ(StoredSetting("Capture", "index"), "9");
}

// The main frame's shortcuts work while an image window is in front (Ctrl+S saves its picture,
// F4 opens the options), and the window's own keys stay its own: "+" zooms the picture rather
// than making the thumbnails bigger.
TEST_F(ImageWindowProgram, TheFramesShortcutsWorkInAnImageWindowAfterItsOwnKeys) {
  RunningProgram program(Settings("0"), "");
  const HWND window = OpenFirstFile(program);
  ASSERT_TRUE(window);
  ::SetForegroundWindow(window);
  ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == window; }));

  TypeKey(VK_ADD);
  EXPECT_TRUE(program.WaitForWindow(Caption("a.jpg", "2:1")));
  TypeKey('S', {VK_CONTROL});
  const HWND saveAs = program.WaitForWindow("Save As");
  EXPECT_TRUE(saveAs) << "Ctrl+S in the image window";
  if (saveAs) PressButton(saveAs, IDCANCEL);
  ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == window; }));
  TypeKey(VK_F4);
  const HWND options = program.WaitForWindow("Vireldan options");
  EXPECT_TRUE(options) << "F4 in the image window";
  if (options) {
    PressSheetButton(options, PSBTN_CANCEL);
    EXPECT_TRUE(WaitUntilClosed(options));
  }
  EXPECT_TRUE(program.Close());
}

TEST_F(ImageWindowProgram, TheSixthWindowClosesTheOldestWhenDismissOnMoreIsOn) {
  RunningProgram program(Settings("1"), "");
  const HWND view = Start(program);
  ASSERT_TRUE(view);
  HWND windows[6] = {};
  for (int i = 0; i < 6; ++i) {
    DoubleClick(view, i, MK_CONTROL);  // Ctrl: pixel for pixel, in pan/zoom mode
    windows[i] = program.WaitForWindow(Caption(kNames[i], "1:1"));
    ASSERT_TRUE(windows[i]) << kNames[i];
    EXPECT_TRUE(::GetWindowLongA(windows[i], GWL_STYLE) & WS_VSCROLL) << kNames[i];
    // The picture fits its window beside the (disabled) scroll bars, in the frame's margin:
    // nothing to scroll.
    RECT client = {};
    ::GetClientRect(windows[i], &client);
    EXPECT_EQ(client.right, 644) << kNames[i];
    EXPECT_EQ(client.bottom, 432) << kNames[i];
  }
  Cimage file;
  file.LoadImageA((folder_ / "f.jpg").string().c_str(), 0, 0, 5);
  ::SetForegroundWindow(windows[5]);
  EXPECT_EQ(LargestDifference(file, ShownPicture(windows[5], false, "image_window_program_one_to_one"), 2, 2), 0);
  EXPECT_TRUE(Gone(windows[0]));
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(::IsWindow(windows[i])) << kNames[i];
  // Closing them all brings the main frame back.
  for (int i = 1; i < 6; ++i) ::PostMessageA(windows[i], WM_CLOSE, 0, 0);
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(Gone(windows[i])) << kNames[i];
  EXPECT_TRUE(program.Close());
}

constexpr char kSaveQuestion[] = "This image has been modified, but not saved...\nDo you want to save it?";

// A picture the user keeps stops Close All there (the older window stays too) and stops the exit;
// answered No, the window closes and the close or the exit goes on.
TEST_F(ImageWindowProgram, CloseAllAndExitAskBeforeAModifiedPictureGoes) {
  RunningProgram program(Settings("0"), "");
  const TwoWindows windows = OpenTwoAndEditTheNewer(program);
  const HWND view = windows.view, older = windows.older, edited = windows.edited;
  ASSERT_TRUE(view && older && edited);

  ::PostMessageA(program.Frame(), WM_COMMAND, ID_WINDOW_CLOSE_ALL, 0);
  EXPECT_EQ(AnswerSaveQuestion(program, true), kSaveQuestion);
  program.Settle();
  EXPECT_TRUE(::IsWindow(edited) && ::IsWindow(older)) << "Close All stops at the picture kept";

  ::PostMessageA(program.Frame(), WM_CLOSE, 0, 0);
  EXPECT_EQ(AnswerSaveQuestion(program, true), kSaveQuestion);
  program.Settle();
  EXPECT_TRUE(::IsWindowVisible(program.Frame())) << "the exit stops";
  EXPECT_TRUE(::IsWindow(edited) && ::IsWindow(older));
  // Still modified: asked again.
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_WINDOW_CLOSE_ALL, 0);
  EXPECT_EQ(AnswerSaveQuestion(program, false), kSaveQuestion);
  EXPECT_TRUE(Gone(edited));
  EXPECT_TRUE(Gone(older));

  const HWND reopened = OpenOneToOne(program, view, 2);
  ASSERT_TRUE(reopened);
  Modify(program, reopened);
  ::PostMessageA(program.Frame(), WM_CLOSE, 0, 0);
  EXPECT_EQ(AnswerSaveQuestion(program, false), kSaveQuestion);
  EXPECT_TRUE(program.Close()) << "the exit goes on after No";
}

// With a limit of one window, opening another asks about the modified oldest one: kept, it stays
// beside the new one. The next open closes the oldest window without an edit, unasked; only when
// every older window holds an edit is the oldest asked about again, once, and answered No it
// closes.
TEST_F(ImageWindowProgram, TheWindowLimitAsksBeforeClosingAModifiedPicture) {
  RunningProgram program(Settings("1", "1"), "");
  const HWND view = Start(program);
  ASSERT_TRUE(view);
  const HWND edited = OpenOneToOne(program, view, 0);
  ASSERT_TRUE(edited);
  Modify(program, edited);

  DoubleClick(view, 1, MK_CONTROL);
  EXPECT_EQ(AnswerSaveQuestion(program, true), kSaveQuestion);
  const HWND second = program.WaitForWindow(Caption(kNames[1], "1:1"));
  EXPECT_TRUE(second);
  EXPECT_TRUE(::IsWindow(edited)) << "kept beyond the limit";

  DoubleClick(view, 2, MK_CONTROL);
  const HWND third = program.WaitForWindow(Caption(kNames[2], "1:1"));
  EXPECT_TRUE(third);
  EXPECT_EQ(program.AnswerDialog("Save modified image?", IDCANCEL, 3000), "(no dialog)")
      << "asked again about the picture kept";
  EXPECT_TRUE(Gone(second)) << "the oldest window without an edit goes";
  EXPECT_TRUE(::IsWindow(edited));

  Modify(program, third);
  DoubleClick(view, 3, MK_CONTROL);
  EXPECT_EQ(AnswerSaveQuestion(program, false), kSaveQuestion);
  EXPECT_TRUE(program.WaitForWindow(Caption(kNames[3], "1:1")));
  EXPECT_TRUE(Gone(edited)) << "the oldest of the modified pictures is the one asked about";
  EXPECT_EQ(program.AnswerDialog("Save modified image?", IDCANCEL, 3000), "(no dialog)") << "one question per open";
  EXPECT_TRUE(::IsWindow(third)) << "one window closes per window opened";
  // Closing the program asks about the edit left.
  ::PostMessageA(program.Frame(), WM_CLOSE, 0, 0);
  EXPECT_EQ(AnswerSaveQuestion(program, false), kSaveQuestion);
  EXPECT_TRUE(program.Close());
}

// Escape or the question's close box keeps the picture with its edit and stops what asked: the
// window's own close, Close All (the older window is not closed either) and File > Exit (the
// program goes on). The window asked about comes in front of the main frame first.
TEST_F(ImageWindowProgram, PuttingTheSaveQuestionAwayKeepsThePictureAndStopsWhatAsked) {
  RunningProgram program(Settings("0"), "");
  const TwoWindows windows = OpenTwoAndEditTheNewer(program);
  const HWND view = windows.view, older = windows.older, edited = windows.edited;
  ASSERT_TRUE(view && older && edited);

  const struct {
    const char* asker;
    bool toPicture;  // else to the main frame
    UINT message;
    WPARAM command;
  } askers[] = {{"its own close", true, WM_CLOSE, 0},
                {"Close All", false, WM_COMMAND, ID_WINDOW_CLOSE_ALL},
                {"File > Exit", false, WM_COMMAND, ID_APP_EXIT}};
  for (const auto& a : askers) {
    for (const PutAway how : {PutAway::kEscape, PutAway::kCloseBox}) {
      const std::string round = std::string(a.asker) + (how == PutAway::kEscape ? ", Escape" : ", close box");
      ::PostMessageA(program.Frame(), WM_COMMAND, ID_WINDOW_FRONT, 0);
      ASSERT_TRUE(WaitFor([&] { return InFrontOf(program.Frame(), edited); })) << round;
      ::PostMessageA(a.toPicture ? edited : program.Frame(), a.message, a.command, 0);
      const Question question = PutSaveQuestionAway(program, how);
      EXPECT_EQ(question.about, edited) << round;
      EXPECT_TRUE(question.aboutInFront) << round;
      ASSERT_TRUE(question.gone) << round;
      program.Settle();
      EXPECT_TRUE(::IsWindow(edited) && ::IsWindow(older)) << round;
      EXPECT_TRUE(::IsWindowVisible(program.Frame())) << round;
    }
  }
  // The edit is still there: the exit asks again, and No lets both windows and the program go.
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_EQ(AnswerSaveQuestion(program, false), kSaveQuestion);
  EXPECT_TRUE(program.Close());
}

// While the view's Rename or Delete asks, another window changes what the view would list: a
// double-click in the Favorite Folders window goes to another folder, or an image window saves its
// picture over the selected file. The command acts on the file the user chose, its keys go with
// it, and the view takes in the change once the command is over.
TEST_F(ImageWindowProgram, AFileCommandOfTheViewActsOnTheChosenFileWhateverAnotherWindowListsMeanwhile) {
  const struct {
    const char* what;
    UINT command;
    bool favorite;  // else the image window saves over the file
    std::vector<std::string> keyed;
  } cases[] = {
      {"rename, a favorite chosen", ID_RENAME_SELECTED, true, {"a.jpg", "b2.jpg"}},
      {"rename, saved over", ID_RENAME_SELECTED, false, {"a.jpg", "b2.jpg"}},
      {"delete, a favorite chosen", ID_DELETE_FILES, true, {"a.jpg"}},
      {"delete, saved over", ID_DELETE_FILES, false, {"a.jpg"}},
  };
  const fs::path other = folder_.parent_path() / "vireldan-program-favorite";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    fs::remove_all(other);
    fs::create_directories(other);
    fs::copy_file(folder_ / "c.jpg", other / "x.jpg");
    for (const char* name : {"a.jpg", "b.jpg"})
      g_keyIndex.SetFileKey(KeyItem(g_keyIndex, "Trip"), Folder() + name, true);
    ASSERT_TRUE(g_keyIndex.SaveFolder());
    g_keyIndex.Clear();
    const FavoriteFolders favorites(fs::path(other).make_preferred().string());
    RunningProgram program(Settings("0", "5", {{"Confirmations/single", "1"}, {"File Options/confirm", "0"}}),
                           "");
    const HWND view = Start(program);
    ASSERT_TRUE(view);
    HWND favoritesList = nullptr, window = nullptr;
    if (c.favorite) {
      ::PostMessageA(program.Frame(), WM_COMMAND, ID_FAVORITES_SHOW, 0);
      const HWND favoritesWindow = program.WaitForWindow("Favorite Folders");
      ASSERT_TRUE(favoritesWindow);
      favoritesList = ::GetDlgItem(favoritesWindow, IDC_FAVORITES_LIST);
    } else {
      window = OpenOneToOne(program, view, 0);
      ASSERT_TRUE(window);
    }
    const LPARAM second = MAKELPARAM(kCell + kCell / 2, kCell / 2);
    ::PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON, second);
    ::PostMessageA(view, WM_LBUTTONUP, 0, second);
    ASSERT_TRUE(WaitFor([&] { return program.StatusText(2).rfind("1 Selected", 0) == 0; })) << program.StatusText(2);

    ::PostMessageA(program.Frame(), WM_COMMAND, c.command, 0);
    // The main frame has the question's caption too: the question is the dialog.
    HWND asking = nullptr;
    ASSERT_TRUE(WaitFor([&] {
      return (asking = ::FindWindowA("#32770", c.command == ID_RENAME_SELECTED ? "Rename file" : "Vireldan")) != nullptr;
    }));
    if (c.favorite) {
      for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        ::PostMessageA(favoritesList, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(20, 8));
      // The main frame names the folder it went to; the view's part comes in the same message.
      const std::string favorite = fs::path(other).make_preferred().string() + "\\";
      EXPECT_TRUE(WaitFor([&] { return program.StatusText(1) == favorite; })) << program.StatusText(1);
      program.Settle();
    } else {
      ::PostMessageA(window, WM_COMMAND, ID_IMAGE_SAVE_AS, 0);
      const HWND saveAs = program.WaitForWindow("Save As");
      ASSERT_TRUE(saveAs);
      EXPECT_TRUE(AnswerSaveDialogWindow(saveAs, Folder() + "b.jpg"));
      EXPECT_TRUE(program.WaitForWindow(Caption("b.jpg", "1:1")));
    }
    if (c.command == ID_RENAME_SELECTED) {
      ::SendMessageA(::GetDlgItem(asking, IDC_RENAME_NAME), WM_SETTEXT, 0, LPARAM("b2"));
      PressButton(asking, IDOK);
    } else {
      PressButton(asking, IDYES);
    }
    EXPECT_TRUE(WaitUntilClosed(asking));
    EXPECT_TRUE(WaitFor([&] { return !fs::exists(folder_ / "b.jpg"); }));
    EXPECT_EQ(fs::exists(folder_ / "b2.jpg"), c.command == ID_RENAME_SELECTED);
    EXPECT_TRUE(fs::exists(other / "x.jpg"));
    EXPECT_TRUE(program.Close());
    std::vector<std::string> keyed;
    for (const char* name : {"a.jpg", "b.jpg", "b2.jpg"})
      if (g_keyIndex.FileHasKey(KeyItem(g_keyIndex, "Trip"), Folder() + name)) keyed.push_back(name);
    g_keyIndex.Clear();
    EXPECT_EQ(keyed, c.keyed);
  }
  std::error_code ignored;
  fs::remove_all(other, ignored);
}

// Go To starts from the folder of the picture in front, wherever the thumbnail view has gone
// since; without an image window, from the folder shown.
TEST_F(ImageWindowProgram, GoToStartsFromTheFolderOfThePictureInFront) {
  fs::create_directories(folder_ / "Other");
  const std::string other = Folder() + "Other";
  RunningProgram program(Settings("0"), "");
  const HWND window = OpenFirstFile(program);
  ASSERT_TRUE(window);
  // The path the dialog starts with; with a path to go to, OK goes there, else Cancel.
  const auto goTo = [&](const std::string& destination) {
    ::PostMessageA(program.Frame(), WM_COMMAND, ID_GO_TO, 0);
    const HWND dialog = program.WaitForWindow("Go To Specified Path");
    if (!dialog) return std::string("(no dialog)");
    const HWND edit = ::GetDlgItem(dialog, IDC_GO_TO_PATH);
    char text[MAX_PATH] = {};
    ::SendMessageA(edit, WM_GETTEXT, sizeof text, LPARAM(text));
    if (!destination.empty()) ::SendMessageA(edit, WM_SETTEXT, 0, LPARAM(destination.c_str()));
    PressButton(dialog, destination.empty() ? IDCANCEL : IDOK);
    WaitFor([&] { return !::IsWindow(dialog); });
    return std::string(text);
  };
  const std::string shown = Folder().substr(0, Folder().size() - 1);
  EXPECT_EQ(goTo(other), shown);
  // The empty folder is shown (the picture in front keeps the status bar's first pane for itself).
  EXPECT_TRUE(WaitFor([&] { return program.StatusText(2) == "0 File(s), 0Kb Total"; })) << program.StatusText(2);
  EXPECT_EQ(goTo(""), shown) << "the picture's folder, not the one shown";
  ::PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(Gone(window));
  EXPECT_EQ(goTo(""), other);
  EXPECT_TRUE(program.Close());
}

}  // namespace
