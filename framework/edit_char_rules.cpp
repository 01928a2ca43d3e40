/*
 * Judges each typed character separately, in order, so Enter, Escape and Backspace pass before the
 * control-character test would drop them.
 */
#include "edit_char_rules.h"

#include <cstring>

namespace {

constexpr char kEnter = '\r';
constexpr char kEscape = '\x1b';
constexpr char kBackspace = '\b';

}  // namespace

CharVerdict PathCharVerdict(char typed) {
  if (typed == kEnter || typed == kEscape || typed == kBackspace) return CharVerdict::kPass;
  if (static_cast<unsigned char>(typed) < 0x20) return CharVerdict::kDrop;
  return std::strchr("/*?\"<>|", typed) ? CharVerdict::kDrop : CharVerdict::kPass;
}

CharVerdict FileNameCharVerdict(char typed, const std::string& kept) {
  // The '\0' test is needed because strchr would match the string's terminator.
  if (typed != '\0' && std::strchr("\\/:?|><\"", typed)) return CharVerdict::kDropWithBeep;
  if (typed == '#' && kept.find('#') != std::string::npos) return CharVerdict::kDrop;
  return CharVerdict::kPass;
}
