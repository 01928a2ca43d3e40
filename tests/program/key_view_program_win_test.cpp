// The Key view in Vireldan.exe: hidden at start, shown by its toggle in the row below the folder
// tree with the keys "startup.iif" brought, a key made there is kept in "startup.iif" at exit,
// and one deleted there stays deleted, also while another copy of the program runs.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "command_ids.h"
#include "running_program.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeyViewPaneId = 0xE910;  // the inner splitter's second row

// The key file beside the program, written for the test and taken away afterwards.
class StartupKeys {
 public:
  StartupKeys() {
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    path_ = fs::path(module).parent_path() / "startup.iif";
    ::SetFileAttributesA(path_.string().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  ~StartupKeys() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  // The top-level keys, each record linked to the next.
  void Write(const std::vector<std::string>& names) {
    const unsigned char header[32] = {0x54, 0xBC, 0x19, 0x15, 100, 0, 0, 0, 32};
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    for (size_t i = 0; i < names.size(); ++i) {
      std::string record(44, '\0');
      if (i + 1 < names.size()) record[0] = char(32 + 44 * (i + 1));
      record.replace(12, names[i].size(), names[i]);
      bytes += record;
    }
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  fs::path path_;
};

BOOL CALLBACK FindKeyTree(HWND window, LPARAM found) {
  char type[64] = {};
  ::GetClassNameA(window, type, sizeof type);
  if (std::string(type) == WC_TREEVIEWA && ::GetDlgCtrlID(::GetParent(window)) == kKeyViewPaneId) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

HWND KeyTree(HWND frame) {
  HWND found = nullptr;
  ::EnumChildWindows(frame, FindKeyTree, reinterpret_cast<LPARAM>(&found));
  return found;
}

int ItemCount(HWND tree) { return int(::SendMessageA(tree, TVM_GETCOUNT, 0, 0)); }

// A new top-level key in the shown Key view, named in place; false when no edit came.
bool MakeKey(HWND frame, HWND tree, const char* name) {
  ::SendMessageA(frame, WM_COMMAND, ID_KEY_NEW_ROOT, 0);
  const HWND edit = reinterpret_cast<HWND>(::SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0));
  if (!edit) return false;
  ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name));
  ::SendMessageA(tree, TVM_ENDEDITLABELNOW, FALSE, 0);
  return true;
}

// The program started on the folder, with the key list shown; null when it is not.
HWND ShowKeys(const RunningProgram& program, const fs::path& folder) {
  if (!program.Frame() || !program.WaitForFolderShown(folder.string() + "\\")) return nullptr;
  program.Settle();
  ::SendMessageA(program.Frame(), WM_COMMAND, ID_KEY_VIEW, 0);
  return KeyTree(program.Frame());
}

// The start the Key view tests make: no tip, index files not hidden, keys deleted unasked.
SettingsValues KeySettings() {
  return {{"Main Options/tipson", "0"},
          {"Main Options/mainpath", "C:\\"},
          {"HiddenFiles/iif", "0"},
          {"Confirmations/keydel", "0"}};
}

// Deletes the first top-level key of the shown Key view; false when it did not go.
bool DeleteFirstKey(HWND frame, HWND tree) {
  const LPARAM folder = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
  const LPARAM key = ::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, folder);
  const int count = ItemCount(tree);
  if (!key || !::SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, key)) return false;
  ::SendMessageA(frame, WM_COMMAND, ID_KEY_DELETE, 0);
  return ItemCount(tree) == count - 1;
}

bool Holds(const std::string& list, const std::string& key) { return list.find(key + '\0') != std::string::npos; }

TEST(KeyViewProgram, TheToggleShowsTheKeysAndANewKeyIsKeptAtExit) {
  const fs::path folder = fs::temp_directory_path() / "vireldan-key-view-program";
  fs::remove_all(folder);
  fs::create_directories(folder);
  StartupKeys keys;
  keys.Write({"People", "Places"});

  const SettingsValues settings = KeySettings();
  {
    RunningProgram program(settings, "\"" + folder.string() + "\"");
    ASSERT_TRUE(program.Frame());
    ASSERT_TRUE(program.WaitForFolderShown(folder.string() + "\\"));
    program.Settle();
    EXPECT_EQ(KeyTree(program.Frame()), nullptr) << "the Key view row is hidden at start";

    ::SendMessageA(program.Frame(), WM_COMMAND, ID_KEY_VIEW, 0);
    const HWND tree = KeyTree(program.Frame());
    ASSERT_TRUE(tree);
    EXPECT_TRUE(::IsWindowVisible(tree));
    EXPECT_EQ(ItemCount(tree), 3) << "the folder item and the two keys";

    ASSERT_TRUE(MakeKey(program.Frame(), tree, "Trips"));
    EXPECT_EQ(ItemCount(tree), 4);

    ::SendMessageA(program.Frame(), WM_COMMAND, ID_KEY_VIEW, 0);
    EXPECT_EQ(KeyTree(program.Frame()), nullptr);
    ASSERT_TRUE(program.Close());
  }
  const std::string saved = keys.Read();
  EXPECT_TRUE(Holds(saved, "Trips"));
  EXPECT_TRUE(Holds(saved, "People"));
  fs::remove_all(folder);
}

// Two copies of the program at once: the one started first and ending last keeps the keys made
// in the other, which its own list never held.
TEST(KeyViewProgram, TheCopyEndingLastKeepsTheKeysMadeInTheOther) {
  const fs::path folder = fs::temp_directory_path() / "vireldan-key-view-two-copies";
  fs::remove_all(folder);
  fs::create_directories(folder);
  StartupKeys keys;
  keys.Write({"People"});
  const SettingsValues settings = KeySettings();
  const std::string arguments = "\"" + folder.string() + "\"";

  RunningProgram first(settings, arguments);
  const HWND firstTree = ShowKeys(first, folder);
  ASSERT_TRUE(firstTree);
  ASSERT_TRUE(MakeKey(first.Frame(), firstTree, "Places"));
  {
    RunningProgram second(settings, arguments);
    const HWND tree = ShowKeys(second, folder);
    ASSERT_TRUE(tree);
    ASSERT_TRUE(MakeKey(second.Frame(), tree, "Trips"));
    ASSERT_TRUE(second.Close());
  }
  ASSERT_TRUE(Holds(keys.Read(), "Trips"));
  ASSERT_TRUE(first.Close());
  const std::string saved = keys.Read();
  EXPECT_TRUE(Holds(saved, "Trips")) << "the other copy's key";
  EXPECT_TRUE(Holds(saved, "Places"));
  EXPECT_TRUE(Holds(saved, "People"));
  fs::remove_all(folder);
}

// Two copies of the program at once, the first deleting a key (and in one case clearing the keys
// from the display afterwards): whichever copy ends first, the key does not come back.
TEST(KeyViewProgram, AKeyDeletedInOneCopyStaysDeletedWhicheverEndsFirst) {
  const struct {
    const char* name;
    bool deleterEndsFirst;
    bool cleared;
  } cases[] = {
      {"the deleting copy ends first", true, false},
      {"the deleting copy ends last", false, false},
      {"the deleting copy clears the keys and ends last", false, true},
  };
  const fs::path folder = fs::temp_directory_path() / "vireldan-key-view-deleted";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const SettingsValues settings = KeySettings();
  const std::string arguments = "\"" + folder.string() + "\"";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartupKeys keys;
    keys.Write({"alpha", "beta"});
    RunningProgram deleter(settings, arguments);
    const HWND tree = ShowKeys(deleter, folder);
    ASSERT_TRUE(tree);
    RunningProgram other(settings, arguments);
    ASSERT_TRUE(ShowKeys(other, folder));
    ASSERT_TRUE(DeleteFirstKey(deleter.Frame(), tree));
    if (c.cleared) ::SendMessageA(deleter.Frame(), WM_COMMAND, ID_KEY_CLEAR, 0);
    ASSERT_TRUE((c.deleterEndsFirst ? deleter : other).Close());
    ASSERT_TRUE((c.deleterEndsFirst ? other : deleter).Close());
    const std::string saved = keys.Read();
    EXPECT_FALSE(Holds(saved, "alpha"));
    EXPECT_TRUE(Holds(saved, "beta"));
  }
  fs::remove_all(folder);
}

}  // namespace
