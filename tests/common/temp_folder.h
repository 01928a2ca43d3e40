#pragma once
// A fresh folder for each test, named after it and removed afterwards, for tests on real files.
// The process id is in the name: two checkouts testing on one machine share the temp folder, and
// the same test of each would otherwise delete the other's files while it runs. The test's name is
// cut short: some tests nest the folder's whole path inside it again (the thumbnail caches' mirror
// of a CD), and under Wine a long name then passed the system's path limit.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
inline int CurrentProcessId() { return _getpid(); }
#else
#include <unistd.h>
inline int CurrentProcessId() { return getpid(); }
#endif

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // A parameterised test's name holds slashes, which would nest folders that nobody removes.
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = std::filesystem::temp_directory_path() /
              ("vireldan-" + name.substr(0, kNameLength) + "-" + std::to_string(CurrentProcessId()));
    MakeWritable();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    MakeWritable();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // A file in the folder with the given bytes; its path.
  std::string Make(const std::string& name, const std::string& bytes) const {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path folder_;

 private:
  static constexpr size_t kNameLength = 60;

  // Files copied from the read-only corpus stay read-only, which Windows will not delete.
  void MakeWritable() const {
    std::error_code ignored;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder_, ignored);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored))
      std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
  }
};
