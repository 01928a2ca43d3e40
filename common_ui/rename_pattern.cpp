#include "rename_pattern.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ascii_text.h"
#include "picture_types.h"

namespace {

std::string BaseName(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// From the last dot on; empty without one.
std::string ExtensionOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

void ReplaceFirst(std::string& text, char placeholder, const std::string& by) {
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, 1, by);
}

}  // namespace

std::string PatternName(const std::string& pattern, const std::string& oldName, int number, int fileCount) {
  char digits[16];
  std::snprintf(digits, sizeof digits, fileCount < 100 ? "%02i" : "%03i", number);
  const bool hasNumber = pattern.find('#') != std::string::npos;
  const bool hasOldName = pattern.find('*') != std::string::npos;
  if (!hasNumber && !hasOldName) return pattern + digits;
  // The old name goes in last, so that a "#" inside it is not taken for the number.
  std::string name = pattern;
  const size_t star = name.find('*');
  if (hasNumber) {
    const size_t hash = name.find('#');
    name.replace(hash, 1, digits);
    if (hasOldName && hash < star) {
      name.replace(star + std::string(digits).size() - 1, 1, BaseName(oldName));
      return name;
    }
  }
  ReplaceFirst(name, '*', BaseName(oldName));
  return name;
}

namespace {

// How much of the typed name's end gives way to the old extension: a typed extension that is a
// picture type's or the old name's own; nothing when what follows the last dot is part of the name.
size_t ExtensionGivingWay(const std::string& typedName, const std::string& oldName) {
  const std::string typedExtension = ExtensionOf(typedName);
  const bool ownExtension =
      !typedExtension.empty() && platform::AsciiUpper(typedExtension) == platform::AsciiUpper(ExtensionOf(oldName));
  const bool pictureExtension = platform::PictureTypeOfName(typedName) != platform::PictureType::kNone;
  return ownExtension || pictureExtension ? typedExtension.size() : 0;
}

std::string WithLowerExtensionOf(const std::string& name, const std::string& oldName) {
  std::string named = name;
  for (const char c : ExtensionOf(oldName)) named += char(std::tolower(static_cast<unsigned char>(c)));
  return named;
}

}  // namespace

std::string WithOldExtension(const std::string& typedName, const std::string& oldName) {
  return WithLowerExtensionOf(typedName.substr(0, typedName.size() - ExtensionGivingWay(typedName, oldName)), oldName);
}

// Only an extension the pattern itself names gives way: the old name "*" brings in stays whole,
// dots and all. A stand-in of the same length without dots shows which extension the pattern names.
std::string PatternFileName(const std::string& pattern, const std::string& oldName, int number, int fileCount) {
  std::string standIn = BaseName(oldName);
  std::replace(standIn.begin(), standIn.end(), '.', '_');
  const size_t givingWay =
      ExtensionGivingWay(PatternName(pattern, standIn + ExtensionOf(oldName), number, fileCount), oldName);
  const std::string name = PatternName(pattern, oldName, number, fileCount);
  return WithLowerExtensionOf(name.substr(0, name.size() - givingWay), oldName);
}

bool NamesNothing(const std::string& typedName) {
  return BaseName(typedName).find_first_not_of(' ') == std::string::npos;
}

bool PatternNamesOnlyAnExtension(const std::string& pattern) {
  return pattern.find('.') != std::string::npos && NamesNothing(pattern);
}
