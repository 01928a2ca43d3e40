// A save held between closing its temporary file and renaming it into place, in another process
// and in this one, while the folder's thumbnail cache opens for writing and files are copied into
// the folder: both clear leftovers there, and neither may take a temporary whose writer still runs.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "file_system.h"
#include "file_transfer.h"
#include "killed_child.h"
#include "scripted_transfer_host.h"
#include "tnc_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr char kChildCase[] = "HeldSaveChild.RenamesWhenLetGo";
constexpr char kHeld[] = "held", kGo[] = "go";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes bytes under a temporary name beside path and closes it, as a save does before its rename.
std::string WriteTemporary(const std::string& path, const std::string& bytes) {
  const std::string temporary = platform::TemporaryNameBeside(path);
  std::ofstream(temporary, std::ios::binary) << bytes;
  return temporary;
}

// The other process's save, given the folder: its temporary is closed, and it waits (a minute at
// most) for the word to rename it into place.
TEST(HeldSaveChild, RenamesWhenLetGo) {
  const std::string folder = ChildJob();
  if (folder.empty()) GTEST_SKIP() << "run as a child process by HeldSave";
  const std::string temporary = WriteTemporary((fs::path(folder) / "saved.jpg").string(), "the saved picture");
  std::ofstream(fs::path(folder) / kHeld) << "";
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!fs::exists(fs::path(folder) / kGo) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(platform::ReplaceFileWith(temporary, (fs::path(folder) / "saved.jpg").string()));
}

class HeldSave : public TncFolderTest {};

TEST_F(HeldSave, SurvivesTheCacheOpeningAndATransferIntoTheFolder) {
  const TncRequest a = MakeImage("a.jpg");
  PutFileBytes(CachePath(), TncFileBytes({EntryFor(a)}));
  fs::create_directories(folder_ / "elsewhere");
  std::ofstream(folder_ / "elsewhere" / "b.jpg") << "B";
  const std::string ownSave = WriteTemporary((folder_ / "own.jpg").string(), "this process's picture");

  bool cleared = false;
  const ChildEnd end = RunChildUntilSeam(kChildCase, Folder(), [&] {
    if (cleared || !fs::exists(folder_ / kHeld)) return false;
    Use();
    cache_.Close();
    ScriptedTransferHost host;
    FileTransfer(host).CopyFiles({(folder_ / "elsewhere" / "b.jpg").string()}, Folder(), nullptr);
    std::ofstream(folder_ / kGo) << "";
    cleared = true;
    return false;
  });
  ASSERT_TRUE(cleared) << "the child never held its save";
  EXPECT_FALSE(end.killed);
  EXPECT_EQ(end.exitCode, 0) << "the other process's save could not be renamed into place";
  EXPECT_EQ(Read(folder_ / "saved.jpg"), "the saved picture");
  EXPECT_EQ(Read(folder_ / "b.jpg"), "B");
  ASSERT_TRUE(platform::ReplaceFileWith(ownSave, (folder_ / "own.jpg").string()));
  EXPECT_EQ(Read(folder_ / "own.jpg"), "this process's picture");
}

}  // namespace
