// Windows ending the session (log-off, shut-down) and Vireldan.exe: asked first, the program asks
// as its exit does and refuses while the user keeps a modified picture; told that the session
// ends, it saves what its exit saves before it answers, since Windows may end the process then
// without a close, and leaves a window that has its own question up as it is.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "command_ids.h"
#include "missing_files.h"
#include "running_program.h"
#include "thumb_grid.h"
#include "ui_driver.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPhoto[] = "/usr/libexec/installed-tests/gdk-pixbuf/bug143608-comment.jpg";
constexpr int kCell = 50;  // the thumbnail view's cells at "Thumbnail Size" 4

// The frame's answer to the message, sent as Windows sends it; -1 when it gave none in time.
LRESULT SendToFrame(HWND frame, UINT message, WPARAM wParam) {
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutA(frame, message, wParam, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &result)) return -1;
  return LRESULT(result);
}

// Windows asks whether the session may end while the user answers the program's question.
struct Asked {
  LRESULT answer = -1;
  std::string question;
};
Asked QueryEndSession(const RunningProgram& program, const std::function<std::string()>& user) {
  Asked asked;
  UiDriver driver([&] { asked.question = user(); });
  asked.answer = SendToFrame(program.Frame(), WM_QUERYENDSESSION, 0);
  return asked;
}

std::string KeyListPath() {
  char program[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, program, MAX_PATH);
  return fs::path(program).parent_path().string() + "\\startup.iif";
}

// The key list's last write, zero while there is none.
ULONGLONG KeyListWritten() {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!::GetFileAttributesExA(KeyListPath().c_str(), GetFileExInfoStandard, &data)) return 0;
  return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

class SessionEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / "vireldan-program-session-end";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::error_code error;
    fs::copy_file(std::string("Z:") + kPhoto, folder_ / "a.jpg", error);
    if (error) SKIP_OR_FAIL_MISSING(std::string(kPhoto) + " is not installed");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string Folder() const { return fs::path(folder_).make_preferred().string() + "\\"; }
  SettingsValues Settings() const {
    SettingsValues settings = FolderInSmallThumbnails(Folder());
    settings["Frame Layout/maximized"] = "0";
    settings["Frame Layout/dirpaney"] = "3";  // too low: the folder tree starts 100 high
    settings["Picture Frames/viewstyle"] = "0";
    settings["Audio/playondisplay"] = "0";
    return settings;
  }
  // The folder's picture opened in its window (owned by the frame) and turned; null when none came.
  HWND OpenEditedPicture(const RunningProgram& program) const {
    if (!program.Frame() || !program.WaitForFolderShown(Folder())) return nullptr;
    program.Settle();
    const HWND view = program.FindChild("VireldanThumbnailView");
    const LPARAM at = MAKELPARAM(kCell / 2, kCell / 2);
    ::PostMessageA(view, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at);
    ::PostMessageA(view, WM_LBUTTONUP, MK_CONTROL, at);
    ::PostMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, at);
    ::PostMessageA(view, WM_LBUTTONUP, MK_CONTROL, at);
    const HWND picture = program.WaitForWindowStartingWith("a.jpg");
    if (picture) ::PostMessageA(picture, WM_COMMAND, ID_ROTATE_180, 0);
    return picture;
  }

  fs::path folder_;
};

}  // namespace

TEST_F(SessionEnd, AKeptPictureRefusesAndTheEndSavesWhatTheExitSaves) {
  RunningProgram program(Settings(), "");
  // A picture opened and edited, and a setting changed since the start.
  const HWND picture = OpenEditedPicture(program);
  ASSERT_TRUE(picture);
  ::PostMessageA(program.Frame(), WM_COMMAND, ID_BIGGER_THUMBNAILS, 0);
  program.Settle();

  // Kept (Yes, then the Save As dialog cancelled): the session may not end, nothing goes.
  const Asked kept = QueryEndSession(program, [&] {
    const std::string question = program.AnswerDialog("Save modified image?", IDOK);
    return program.AnswerDialog("Save As", IDCANCEL) == "(no dialog)" ? question + " (no Save As)" : question;
  });
  EXPECT_EQ(kept.question, "This image has been modified, but not saved...\nDo you want to save it?");
  EXPECT_EQ(kept.answer, FALSE);
  EXPECT_TRUE(::IsWindow(picture) && ::IsWindowVisible(program.Frame()));

  // Let go unsaved (No): the session may end; the picture's window has gone.
  const Asked letGo = QueryEndSession(program, [&] { return program.AnswerDialog("Save modified image?", IDNO); });
  EXPECT_FALSE(letGo.question.empty() || letGo.question == "(no dialog)") << letGo.question;
  EXPECT_EQ(letGo.answer, TRUE);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(picture); }));

  // The end: everything is written before the answer, whatever Windows does with the process then.
  const ULONGLONG keysBefore = KeyListWritten();
  EXPECT_EQ(SendToFrame(program.Frame(), WM_ENDSESSION, TRUE), 0);
  EXPECT_EQ(StoredSetting("Thumbnails", "Thumbnail Size"), std::to_string(LargerThumbnailSize(4)));
  EXPECT_EQ(StoredSetting("Frame Layout", "dirpaney"), "100") << "the layout";
  EXPECT_GT(KeyListWritten(), keysBefore) << "startup.iif";
  EXPECT_TRUE(program.Close()) << "the program ends by itself after the session's end";
}

// The key list cannot be written at the session's end (its file read-only): the box that says so
// is the frame's own, so nothing else of the program can be used under it.
TEST_F(SessionEnd, AListThatCannotBeSavedAtTheEndIsToldOverTheFrame) {
  RunningProgram program(Settings(), "");
  ASSERT_TRUE(program.Frame() && program.WaitForFolderShown(Folder()));
  const std::string keys = KeyListPath();
  if (::GetFileAttributesA(keys.c_str()) == INVALID_FILE_ATTRIBUTES) std::ofstream(keys, std::ios::binary).flush();
  ::SetFileAttributesA(keys.c_str(), FILE_ATTRIBUTE_READONLY);
  HWND owner = nullptr;
  std::string told;
  {
    UiDriver user([&] {
      owner = ::GetWindow(program.WaitForDialog("Vireldan"), GW_OWNER);
      told = program.AnswerDialog("Vireldan", IDOK);
    });
    EXPECT_EQ(SendToFrame(program.Frame(), WM_ENDSESSION, TRUE), 0);
  }
  ::SetFileAttributesA(keys.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(told, "The list of keys could not be saved: keys made in this session are not shown next time.");
  EXPECT_EQ(owner, program.Frame());
  EXPECT_TRUE(program.Close());
}

// The session ends while a picture's own close asks about it (its window, owned by the frame,
// disabled by the question): everything is saved, and the window stays under its question, whose
// code still runs on it, until Windows ends the program.
TEST_F(SessionEnd, APicturesOwnQuestionKeepsItsWindowThroughTheEnd) {
  RunningProgram program(Settings(), "");
  const HWND picture = OpenEditedPicture(program);
  ASSERT_TRUE(picture);
  program.Settle();
  ::PostMessageA(picture, WM_CLOSE, 0, 0);
  const HWND question = program.WaitForWindow("Save modified image?");
  ASSERT_TRUE(question);

  const ULONGLONG keysBefore = KeyListWritten();
  EXPECT_EQ(SendToFrame(program.Frame(), WM_ENDSESSION, TRUE), 0);
  EXPECT_GT(KeyListWritten(), keysBefore) << "startup.iif";
  EXPECT_EQ(StoredSetting("Frame Layout", "dirpaney"), "100") << "the layout";
  EXPECT_TRUE(::IsWindow(picture) && ::IsWindow(question)) << "the picture was taken from under its question";
  EXPECT_EQ(program.AnswerDialog("Save modified image?", IDNO),
            "This image has been modified, but not saved...\nDo you want to save it?");
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(picture); }));
  EXPECT_TRUE(program.Close());
}
