// What the path and file-name edits let through, character by character.
#include <gtest/gtest.h>

#include <string>

#include "edit_char_rules.h"

namespace {

// Each character of `passed` must come back as kPass and each of `dropped` as kDrop; a failure
// names the byte as an unsigned number.
TEST(EditCharRules, PathFieldsTakeEveryCharacterAPathCanHold) {
  // Starting with std::string lets `+` join the two literals; the bytes 0x7f and above are
  // included so that high and non-ASCII bytes are shown passing.
  const std::string passed = std::string("\r\x1b\b") + "09AZaz\\._-~#$: !'@%&()=+,;[]{}^`\x7f\xe9\x80\xff";
  for (const char c : passed) EXPECT_EQ(PathCharVerdict(c), CharVerdict::kPass) << int(static_cast<unsigned char>(c));
  // The length 12 takes exactly the twelve listed bytes, and NUL is appended as a char because a
  // literal ends at it.
  const std::string dropped = std::string("/*?\"<>|\t\n\x01\x16\x1f", 12) + '\0';
  for (const char c : dropped) EXPECT_EQ(PathCharVerdict(c), CharVerdict::kDrop) << int(static_cast<unsigned char>(c));
}

// `kept` is the text already in the field: '#' passes after "PIC_" but is silently dropped once
// "PIC_#" holds one, while path separators and reserved characters are refused with a beep.
TEST(EditCharRules, FileNameFieldsRefuseWhatNamesCannotHold) {
  const struct {
    char typed;
    const char* kept;
    CharVerdict verdict;
  } cases[] = {
      {'\\', "", CharVerdict::kDropWithBeep}, {'/', "", CharVerdict::kDropWithBeep},
      {':', "", CharVerdict::kDropWithBeep},  {'?', "", CharVerdict::kDropWithBeep},
      {'|', "", CharVerdict::kDropWithBeep},  {'>', "", CharVerdict::kDropWithBeep},
      {'<', "", CharVerdict::kDropWithBeep},  {'"', "", CharVerdict::kDropWithBeep},
      {'#', "PIC_", CharVerdict::kPass},      {'#', "PIC_#", CharVerdict::kDrop},
      {'*', "#_", CharVerdict::kPass},        {' ', "", CharVerdict::kPass},
      {'a', "#", CharVerdict::kPass},         {'\xe9', "", CharVerdict::kPass},
      {'\b', "#", CharVerdict::kPass},        {'.', "", CharVerdict::kPass},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileNameCharVerdict(c.typed, c.kept), c.verdict) << int(c.typed) << " with \"" << c.kept << "\"";
}

}  // namespace
