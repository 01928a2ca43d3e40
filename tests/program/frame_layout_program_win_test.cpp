// The main frame's panes and its maximised state as the user left them outlive a close while the
// frame is minimised (from the taskbar, or after a start for one picture, which starts minimised):
// the settings keep what the frame was last shown as, not a frame with no room.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "missing_files.h"
#include "running_program.h"
#include "ui_driver.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPhoto[] = "/usr/libexec/installed-tests/gdk-pixbuf/bug143608-comment.jpg";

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

}  // namespace
