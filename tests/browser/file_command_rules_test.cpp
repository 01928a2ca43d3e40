// The rules behind the thumbnail view's file commands that need no window: names from a rename
// pattern, the kept extension, which files of a pattern rename take their new names, the shell's
// path lists, where pasted thumbnails go in a slide order, and which held files are the folder's
// own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "path_list.h"
#include "pattern_rename_plan.h"
#include "rename_pattern.h"
#include "slide_order_paste.h"
#include "thumb_list_builders.h"

namespace {

TEST(RenamePattern, NamesFromPatterns) {
  const struct {
    const char* pattern;
    const char* oldName;
    int number, count;
    const char* expected;
  } cases[] = {
      {"word#", "IMG_0001.JPG", 1, 120, "word001"},
      {"word#", "IMG_0120.JPG", 120, 120, "word120"},
      {"*_#", "beach.jpg", 1, 5, "beach_01"},
      {"*_#", "cat.dog.jpg", 5, 5, "cat.dog_05"},
      {"#-*", "beach.jpg", 3, 5, "03-beach"},
      {"holiday", "x.jpg", 7, 99, "holiday07"},
      {"holiday", "x.jpg", 7, 100, "holiday007"},
      {"*", "x.jpg", 1, 2, "x"},
      {"# and #", "x.jpg", 2, 2, "02 and #"},
      {"*#", "a#b.jpg", 4, 5, "a#b04"},
      {"#*", "a*b.jpg", 4, 5, "04a*b"},
      {"n#", "noext", 1000, 200, "n1000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PatternName(c.pattern, c.oldName, c.number, c.count), c.expected) << c.pattern << " " << c.oldName;
}

TEST(RenamePattern, RenamedFileKeepsItsLowerCaseExtension) {
  const struct {
    const char* typed;
    const char* oldName;
    const char* expected;
  } cases[] = {
      {"sunset.png", "IMG_1.JPG", "sunset.jpg"},
      {"sunset", "IMG_1.JPG", "sunset.jpg"},
      {"photo.TIFF", "x.jpg", "photo.jpg"},
      {"a.b.c", "x.Tif", "a.b.c.tif"},
      {"Mr.Smith", "IMG_1.JPG", "Mr.Smith.jpg"},
      {"Garden.old", "IMG_1.jpg", "Garden.old.jpg"},
      {"2003.06.01 beach_01", "2003.06.01 beach.jpg", "2003.06.01 beach_01.jpg"},  // from "*_#"
      {"link.LNK", "a.lnk", "link.lnk"},  // the old name's own extension goes too
      {"plain", "README", "plain"},
      {"word001", "photo.jpeg", "word001.jpeg"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithOldExtension(c.typed, c.oldName), c.expected) << c.typed;
}

// "*" brings in the whole old name; only an extension typed in the pattern gives way.
TEST(RenamePattern, PatternNamesKeepTheOldNameWhole) {
  const struct {
    const char* pattern;
    const char* oldName;
    const char* expected;
  } cases[] = {
      {"*", "holiday.jpg.png", "holiday.jpg.png"},
      {"#_*", "scan.TIF.JPG", "01_scan.TIF.jpg"},
      {"*_#", "2003.06.01 beach.jpg", "2003.06.01 beach_01.jpg"},
      {"*.JPG", "holiday.jpg.png", "holiday.jpg.png"},
      {"pic#.jpeg", "a.b.gif", "pic01.gif"},
      {"pic.#", "a.png", "pic.01.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(PatternFileName(c.pattern, c.oldName, 1, 3), c.expected) << c.pattern;
}

TEST(RenamePattern, ANameOfOnlyAnExtensionOrBlanksNamesNothing) {
  for (const char* nothing : {"", "  ", ".jpg", " .png"}) EXPECT_TRUE(NamesNothing(nothing)) << nothing;
  for (const char* name : {"a", " a.jpg", ".x.jpg", "noext"}) EXPECT_FALSE(NamesNothing(name)) << name;
  for (const char* pattern : {".#", " .#", ".*", ".jpg#"}) EXPECT_TRUE(PatternNamesOnlyAnExtension(pattern)) << pattern;
  for (const char* pattern : {"", " ", "#", "*.#", "pic.#", "#."})
    EXPECT_FALSE(PatternNamesOnlyAnExtension(pattern)) << pattern;
}

// Changes written "old>new", in order; the names kept; which changes take their new names.
TEST(PatternRenamePlan, ANameKeptIsGivenToNoOtherFile) {
  const struct {
    const char* changes;
    std::vector<std::string> kept;
    const char* takesNew;
  } cases[] = {
      {"p1>p2 p2>p3", {"p3"}, "--"},               // the last could not move: nothing can
      {"p1>p2 p3>p4 p4>p5", {"p2"}, "-++"},        // only the files after the one stuck
      {"p1>p2 p2>p3 p3>p4", {}, "+++"},
      {"a>b b>a", {}, "++"},                       // a swap, through the temporary names
      {"a>b b>c c>d", {"x", "D"}, "---"},          // letters in either case alike
      {"a.jpg>b.jpg c.jpg>a.jpg", {"B.JPG"}, "--"},  // the file given a's name waits for a
  };
  for (const auto& c : cases) {
    std::vector<NameChange> changes;
    std::istringstream words(c.changes);
    for (std::string word; words >> word;)
      changes.push_back({word.substr(0, word.find('>')), word.substr(word.find('>') + 1)});
    std::string takesNew;
    for (const bool takes : NewNamesToTake(changes, c.kept)) takesNew += takes ? '+' : '-';
    EXPECT_EQ(takesNew, c.takesNew) << c.changes;
  }
}

TEST(PathList, DoubleNulListsRoundTrip) {
  const std::vector<std::string> paths = {"C:\\a\\one.jpg", "C:\\a\\two words.jpg"};
  const std::string list = DoubleNulList(paths);
  EXPECT_EQ(list, std::string("C:\\a\\one.jpg\0C:\\a\\two words.jpg\0\0", 33));
  EXPECT_EQ(PathsOfDoubleNulList(list), paths);
  EXPECT_EQ(DoubleNulList({}), std::string(1, '\0'));
  EXPECT_TRUE(PathsOfDoubleNulList(std::string(1, '\0')).empty());
  EXPECT_TRUE(PathsOfDoubleNulList("").empty());
  // A last path without its NUL is not taken.
  EXPECT_EQ(PathsOfDoubleNulList(std::string("a\0b", 3)), std::vector<std::string>{"a"});
}

TEST(SlideOrderPaste, MarkedItemsGoBeforeTheTarget) {
  const struct {
    const char* marked;
    char target;  // 0: none
    const char* order;
  } cases[] = {
      {"de", 'b', "adebcf"},
      {"ab", 'e', "cdabef"},
      {"cf", 'a', "cfabde"},
      {"b", 'b', "abcdef"},   // the target itself marked
      {"bd", 'c', "abdcef"},  // marked on both sides of the target
      {"ac", 0, "bdefac"},
      {"", 'c', "abcdef"},
  };
  for (const auto& c : cases) {
    CThumbList list;
    AddItems(list, {"a", "b", "c", "d", "e", "f"});
    const CThumbItem* target = nullptr;
    for (CThumbItem* item = list.GetFirst(); item; item = list.GetNext()) {
      item->marked = std::string(c.marked).find(item->name) != std::string::npos;
      if (item->name[0] == c.target) target = item;
    }
    PlaceMarkedBefore(list, target);
    list.Sort(kSortBySlideOrder, false, false);
    std::string order;
    for (const std::string& name : NamesOf(list)) order += name;
    EXPECT_EQ(order, c.order) << c.marked << " before " << c.target;
  }
}

// Only files cut in the folder itself are placed in its slide order; the folder is known in any case.
TEST(SlideOrderPaste, HeldFilesAreTheFoldersOwnOnlyWhenAllLieDirectlyInIt) {
  const struct {
    std::vector<std::string> paths;
    bool own;
  } cases[] = {
      {{"C:\\pics\\a.jpg", "C:\\pics\\b.jpg"}, true},
      {{"c:\\PICS\\a.jpg"}, true},
      {{"C:\\pics\\a.jpg", "C:\\other\\b.jpg"}, false},
      {{"C:\\other\\a.jpg"}, false},
      {{"C:\\pics\\deeper\\a.jpg"}, false},
      {{"C:\\pic\\a.jpg"}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(AllInFolder(c.paths, "C:\\pics\\"), c.own) << c.paths.size();
}

TEST(SlideOrderPaste, TheHeldPathsMarkTheirItemsAndNoOthers) {
  CThumbList list;
  AddItems(list, {"a.jpg", "b.jpg", "c.jpg"});
  for (CThumbItem* item = list.GetFirst(); item; item = list.GetNext()) {
    item->folder = "C:\\pics\\";
    item->marked = item->name == "a.jpg";
  }
  MarkHeld(list, {"c:\\PICS\\B.JPG", "C:\\other\\c.jpg", "C:\\pics\\c.jpg"});
  std::string marked;
  for (CThumbItem* item = list.GetFirst(); item; item = list.GetNext()) marked += item->marked ? item->name[0] : '-';
  EXPECT_EQ(marked, "-bc");
}

}  // namespace
