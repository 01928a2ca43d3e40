// A picture leaving the image window: to the clipboard, as the desktop wallpaper, and saved under
// a name chosen in the save dialog, each checked by reading back what arrived.
#include <windows.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "Cimage.h"
#include "app_settings.h"
#include "clipboard_copy.h"
#include "clipboard_dib.h"
#include "desktop_wallpaper.h"
#include "global_memory.h"
#include "memory_rise_win.h"
#include "missing_files.h"
#include "property_sheet_driver.h"
#include "save_dialog_user_win.h"
#include "save_image_as.h"
#include "scarce_memory_win.h"
#include "temp_folder.h"
#include "ui_driver.h"
#include "viewer_pictures.h"

namespace {

// The caption that AnswerMessageBox is given with IDOK in each test that expects an error box.
constexpr char kErrorCaption[] = "Error";

// Each test gets its own temporary folder and the flower photograph, already loaded, along with
// its path; without the photograph the test is skipped or failed.
class PictureOut : public TempFolderTest {
 protected:
  // The base set-up runs first, so folder_ exists before any test builds a path in it.
  void SetUp() override {
    TempFolderTest::SetUp();
    const std::string path = FlowerPhotoPath();
    if (path.empty()) SKIP_OR_FAIL_MISSING("libjxl-testdata's flower photograph is not installed");
    photo_.LoadImageA(path.c_str(), 0, 0, 5);
    ASSERT_TRUE(photo_.m_valid);
    photoPath_ = path;
    // Set to 0 before each test, so every save and wallpaper below runs with this option off.
    g_settings.fileOptions.confirm = 0;
  }

  // Joins a file name onto this test's temporary folder.
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  Cimage photo_;
  std::string photoPath_;
};

// Reads the whole file as binary; a file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The buffer starts zeroed, so a failed query returns an empty path.
std::string DesktopWallpaper() {
  char path[MAX_PATH] = {};
  ::SystemParametersInfoA(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0);
  return path;
}

// An empty path clears the wallpaper; the flags write the choice to the profile and tell other
// windows of the change.
void SetDesktopWallpaper(const char* path) {
  ::SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(path), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

// The wallpaper the user's profile keeps for the next log-on.
std::string ProfileWallpaper() {
  // "(none)" stands for a key or value that cannot be read, and can never equal a real file path.
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS) return "(none)";
  // One byte more than the size passed in keeps a terminating zero even if the stored value has
  // none.
  char path[MAX_PATH + 1] = {};
  DWORD size = MAX_PATH;
  const LONG read = ::RegQueryValueExA(key, "Wallpaper", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size);
  ::RegCloseKey(key);
  return read == ERROR_SUCCESS ? path : "(none)";
}

void MakeReadOnly(const std::string& path, bool readOnly) {
  ::SetFileAttributesA(path.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}

// Text is put on the clipboard first: a failed copy must leave it there, and a good copy must
// replace it.
TEST_F(PictureOut, TheClipboardHoldsOnlyThePhotographAsABitmap) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE, 6);
  std::memcpy(GlobalLockScope(text).data(), "hello", 6);
  ::SetClipboardData(CF_TEXT, text);
  ::CloseClipboard();

  // Without the memory for the bitmap the clipboard keeps what it had.
  const size_t dibBytes = PackedDibSize(photo_);
  {
    // Half the bitmap's size is not enough for the bitmap; the braces end the ScarceMemory before
    // the clipboard is checked and the real copy runs.
    ScarceMemory scarce(dibBytes / 2);
    EXPECT_FALSE(CopyPictureToClipboard(nullptr, photo_));
  }
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));

  // The bitmap is made straight in the clipboard's memory: no full-size copy on the way.
  bool copied = false;
  const int64_t rise = WorkingSetRiseDuring([&] { copied = CopyPictureToClipboard(nullptr, photo_); });
  ASSERT_TRUE(copied);
  ASSERT_GE(rise, 0) << "the process's memory cannot be read";
  // For a 30 MB bitmap the limit is 45 MB: the clipboard's own 30 MB fits, but that plus a full 30
  // MB copy (60 MB) does not.
  EXPECT_LT(rise, int64_t(dibBytes) * 3 / 2);

  ASSERT_TRUE(::OpenClipboard(nullptr));
  EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
  HGLOBAL dib = ::GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  const std::vector<uint8_t> expected = PackedDibOf(photo_);
  {
    GlobalLockScope lock(dib);
    // The global block may be larger than was asked for, so only the bitmap's own length is
    // compared.
    ASSERT_GE(lock.size(), expected.size());
    EXPECT_EQ(std::memcmp(lock.data(), expected.data(), expected.size()), 0);
  }
  // The picture is read back while the clipboard is still open, because the handle it returned is
  // only good until CloseClipboard.
  Cimage back;
  back.FromDIB(dib);
  ::CloseClipboard();
  EXPECT_TRUE(SamePixels(back, photo_));
}

TEST_F(PictureOut, TheWallpaperIsTheWholePictureAsABitmapInTheWindowsFolder) {
  char windows[MAX_PATH] = {};
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  const std::string wallpaper = std::string(windows) + "\\Vireldan Wallpaper.bmp";
  EXPECT_EQ(WallpaperPath(), wallpaper);
  // Clearing the desktop and deleting any old file means the checks below can only pass on what
  // this test writes.
  SetDesktopWallpaper("");
  ::DeleteFileA(wallpaper.c_str());

  // A palette picture would be dithered; this one keeps every pixel.
  Cimage::S_file_colormap_bmp = 1;
  ASSERT_NE(ProfileWallpaper(), wallpaper);
  ASSERT_TRUE(MakeDesktopWallpaper(nullptr, photo_));
  EXPECT_EQ(DesktopWallpaper(), wallpaper);
  EXPECT_EQ(ProfileWallpaper(), wallpaper);
  Cimage shown;
  shown.LoadImageA(wallpaper.c_str(), 0, 0, 5);
  EXPECT_TRUE(SamePixels(shown, photo_));
  // Offset 28 is the 14-byte file header plus the 14 bytes of the info header that come before its
  // bits-per-pixel field.
  EXPECT_EQ(FileBytes(wallpaper).substr(28, 2), std::string("\x18\0", 2));  // 24 bits a pixel

  // The main frame's command fills the desktop with the file's picture, cut to its proportions.
  ASSERT_TRUE(MakeDesktopWallpaperOfFile(nullptr, photoPath_));
  EXPECT_EQ(DesktopWallpaper(), wallpaper);
  RECT desktop = {};
  ::GetClientRect(::GetDesktopWindow(), &desktop);
  // The expected picture is the photograph filled to the desktop's client size by the same
  // FrameFill call, then compared pixel by pixel.
  Cimage filled(photo_);
  filled.FrameFill(desktop.right, desktop.bottom, 1);
  shown.LoadImageA(wallpaper.c_str(), 0, 0, 5);
  EXPECT_EQ(shown.m_width, desktop.right);
  EXPECT_EQ(shown.m_height, desktop.bottom);
  EXPECT_TRUE(SamePixels(shown, filled));
  Cimage::S_file_colormap_bmp = 0;
  SetDesktopWallpaper("");  // the plain desktop again, for the tests that follow
}

// A wallpaper file that cannot be written is no wallpaper: the user hears of it and the desktop
// keeps what it had. A file that does not load is told too.
TEST_F(PictureOut, AFailedWallpaperIsToldAndTheDesktopKeepsItsOwn) {
  const std::string wallpaper = WallpaperPath();
  SetDesktopWallpaper("");
  // A read-only file already at the wallpaper path makes the write fail, and its content shows
  // whether it was touched.
  std::ofstream(wallpaper) << "kept";
  MakeReadOnly(wallpaper, true);
  std::string told;
  bool made = true;
  {
    // The driver answers the error box while the call runs here and records its text in told.
    UiDriver user([&] { told = AnswerMessageBox(IDOK, kErrorCaption); });
    made = MakeDesktopWallpaper(nullptr, photo_);
  }
  // The file is made writable again before the checks so that the DeleteFileA below can remove it.
  MakeReadOnly(wallpaper, false);
  EXPECT_FALSE(made);
  EXPECT_EQ(told, "Error writing image...");
  // Still the cleared desktop set above.
  EXPECT_EQ(DesktopWallpaper(), "");
  EXPECT_EQ(FileBytes(wallpaper), "kept");
  ::DeleteFileA(wallpaper.c_str());

  {
    UiDriver user([&] { told = AnswerMessageBox(IDOK, kErrorCaption); });
    // Nothing in the temporary folder has this name, so the load fails.
    made = MakeDesktopWallpaperOfFile(nullptr, Path("missing.jpg"));
  }
  EXPECT_FALSE(made);
  EXPECT_EQ(told, "Error loading image file");
  EXPECT_EQ(DesktopWallpaper(), "");
}

// The user's side of SaveImageAs: the dialog is answered with the path while the save runs here.
SaveAsOutcome SaveAnswering(Cimage& picture, const std::string& name, const std::string& typed, SaveDialogView* view,
                            std::string& saved, std::string* told = nullptr) {
  // Declared outside the braces so that the UiDriver's scope ends before the outcome is returned.
  SaveAsOutcome outcome;
  {
    UiDriver user([&] {
      AnswerSaveDialog(typed, view);
      // The error box is only answered when a test asks for its text, after the dialog.
      if (told) *told = AnswerMessageBox(IDOK, kErrorCaption);
    });
    outcome = SaveImageAs(nullptr, picture, name, false, saved);
  }
  return outcome;
}

// Each type is checked against the library's own save of the same picture; only the lossless types
// must also match the photograph exactly.
TEST_F(PictureOut, SaveAsWritesEachTypeAsTheLibraryDoes) {
  const struct {
    const char* typed;
    bool lossless;
  } cases[] = {{"copy.jpg", false}, {"copy.gif", false}, {"copy.tif", true}, {"copy.png", true}, {"copy.bmp", true}};
  for (const auto& c : cases) {
    std::string saved;
    SaveDialogView view;
    ASSERT_EQ(SaveAnswering(photo_, "flower.jpg", Path(c.typed), &view, saved), SaveAsOutcome::kSaved) << c.typed;
    EXPECT_EQ(saved, Path(c.typed));
    // The dialog proposes the picture's name without its extension.
    EXPECT_EQ(view.proposedName, "flower");
    EXPECT_EQ(view.types, (std::vector<std::string>{"JPEG Files (*.jpg)", "GIF Files (*.gif)", "TIF Files (*.tif)",
                                                    "PNG Files (*.png)", "BMP Files (*.bmp)"}));
    Cimage direct(photo_), back, directBack;
    // The "direct-" prefix keeps the library's own file apart from the one the dialog saved.
    const std::string directPath = Path(std::string("direct-") + c.typed);
    direct.SaveImage(directPath.c_str());
    back.LoadImageA(saved.c_str(), 0, 0, 5);
    directBack.LoadImageA(directPath.c_str(), 0, 0, 5);
    EXPECT_TRUE(SamePixels(back, directBack)) << c.typed;
    if (c.lossless) {
      EXPECT_TRUE(SamePixels(back, photo_)) << c.typed;
    }
  }
}

TEST_F(PictureOut, SaveAsStartsInTheCurrentFolderAndAddsJpgToABareName) {
  char previous[MAX_PATH] = {};
  ::GetCurrentDirectoryA(MAX_PATH, previous);
  ::SetCurrentDirectoryA(folder_.string().c_str());
  std::string saved;
  const SaveAsOutcome outcome = SaveAnswering(photo_, "untitled.jpg", "bare", nullptr, saved);
  ::SetCurrentDirectoryA(previous);
  ASSERT_EQ(outcome, SaveAsOutcome::kSaved);
  EXPECT_EQ(FileBytes(Path("bare.jpg")).substr(0, 2), "\xFF\xD8");
  // The returned path is compared without regard to case.
  EXPECT_EQ(lstrcmpiA(saved.c_str(), Path("bare.jpg").c_str()), 0) << saved;
}

TEST_F(PictureOut, ACancelledOrFailedSaveLeavesEveryFileAsItWas) {
  std::string saved = "none";
  // An empty answer cancels the dialog, and saved keeps its "none".
  EXPECT_EQ(SaveAnswering(photo_, "flower.jpg", "", nullptr, saved), SaveAsOutcome::kCancelled);
  EXPECT_EQ(saved, "none");

  std::string told;
  // An extension outside the five offered is refused with a message, and no file is made.
  EXPECT_EQ(SaveAnswering(photo_, "flower.jpg", Path("flower.psd"), nullptr, saved, &told), SaveAsOutcome::kRefused);
  EXPECT_EQ(told, "Invalid file name extension\nUse JPG, GIF, PNG, TIF, or BMP");
  EXPECT_FALSE(std::filesystem::exists(Path("flower.psd")));

  const std::string locked = Path("locked.png");
  // A read-only file with known content makes the write fail and shows that the file was left
  // alone.
  std::ofstream(locked) << "kept";
  MakeReadOnly(locked, true);
  const SaveAsOutcome outcome = SaveAnswering(photo_, "flower.jpg", locked, nullptr, saved, &told);
  MakeReadOnly(locked, false);
  EXPECT_EQ(outcome, SaveAsOutcome::kFailed);
  EXPECT_EQ(told, "Error writing image...");
  EXPECT_EQ(FileBytes(locked), "kept");
  // Still "none" from the start: no outcome here writes a saved path.
  EXPECT_EQ(saved, "none");
}

}  // namespace
