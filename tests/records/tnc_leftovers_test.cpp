// The temporary files that writes cut short leave beside a cache: those of a writer that has
// ended go when the cache is next opened by a writer; those of a writer still running, earlier
// versions' names not yet a day old, other programs' files, and everything beside a cache that may
// not be written, stay.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "killed_child.h"
#include "tnc_test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDeadWritersFiles = 3;

// The process that dies with its temporaries left, given the folder.
TEST(DeadWriterChild, LeavesTemporariesAndIsKilled) {
  const std::string folder = ChildJob();
  if (folder.empty()) GTEST_SKIP() << "run as a child process by SqueezeLeftovers";
  for (int i = 0; i < kDeadWritersFiles; ++i)
    std::ofstream(platform::TemporaryNameBeside((fs::path(folder) / kTncFileName).string())) << "cut short";
  StopAtSeam();
}

// An earlier version's name, written just now (perhaps a save under way: such names go only
// once a day old), and look-alikes of other programs.
const char* const kLeftovers[] = {
    "~vl0123abcd.tmp",  "~vl0123abc.tmp" /* seven digits */, "~vl0123abcde.tmp" /* nine */,
    "~vl0123abcg.tmp" /* not hexadecimal */, "~VL89ABCDEF.TMP" /* the program writes lower case only */,
    "~vl0123abcd.tmp.bak", "x~vl0123abcd.tmp", "~vl0123abcd.txt", "~wrl0001.tmp", "vireldan.sts",
};

class SqueezeLeftovers : public TncFolderTest {
 protected:
  // What a killed writer and this running process leave, and the table's names; the names of
  // the first two.
  void PutLeftovers() {
    const std::vector<std::string> before = Names();
    ASSERT_TRUE(RunChildUntilSeam("DeadWriterChild.LeavesTemporariesAndIsKilled", Folder()).killed);
    dead_.clear();
    for (const std::string& name : Names())
      if (std::find(before.begin(), before.end(), name) == before.end()) dead_.push_back(name);
    ASSERT_EQ(dead_.size(), size_t(kDeadWritersFiles));
    own_ = fs::path(platform::TemporaryNameBeside(CachePath())).filename().string();
    Make(own_, "a save of this process, about to be renamed");
    for (const char* name : kLeftovers) Make(name, std::string("data of ") + name);
    fs::create_directories(folder_ / "~vl0000beef.tmp");  // a folder, whatever its name
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // What should remain, when a writer opened the cache or not.
  std::vector<std::string> Expected(bool cleared) const {
    std::vector<std::string> names = {"a.jpg", kTncFileName, own_, "~vl0000beef.tmp"};
    if (!cleared) names.insert(names.end(), dead_.begin(), dead_.end());
    names.insert(names.end(), std::begin(kLeftovers), std::end(kLeftovers));
    std::sort(names.begin(), names.end());
    return names;
  }
  void RemoveLeftovers() {
    for (const std::string& name : Names())
      if (name != "a.jpg" && name != kTncFileName) fs::remove_all(folder_ / name);
  }
  std::vector<std::string> dead_;
  std::string own_;
};

TEST_F(SqueezeLeftovers, OnlyAWriterRemovesThemAndOnlyThoseOfEndedWriters) {
  const TncRequest a = MakeImage("a.jpg");
  const struct {
    const char* cache;
    int cacheMode;
    int16_t locked;
    bool removes;
  } rows[] = {
      {"writable", kTncAutomatic, 0, true},
      {"read-only mode", kTncReadOnly, 0, false},
      {"locked", kTncAutomatic, 1, false},
      {"disabled", kTncDisabled, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.cache);
    PutFileBytes(CachePath(), TncFileBytes({EntryFor(a)}, kTncVersion, row.locked));
    const std::vector<uint8_t> cache = CacheBytes();
    PutLeftovers();
    options_.cacheMode = row.cacheMode;
    Use();
    EXPECT_EQ(Names(), Expected(row.removes));
    cache_.Close();
    EXPECT_EQ(CacheBytes(), cache);
    RemoveLeftovers();
  }
}

}  // namespace
