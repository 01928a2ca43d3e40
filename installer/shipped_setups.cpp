/*
 * Builds, parses and checks the text record of print setup checksums, which is held in memory as a
 * map sorted by name. ShippedSetupsText writes the record, ParseShippedSetups reads it back, and
 * IsUsersSetup compares the bytes found on disk with the checksum recorded for them.
 */
#include "shipped_setups.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "payload_format.h"

namespace {

constexpr char kFolder[] = "printsetups\\";
constexpr size_t kDigits = 8;

}  // namespace

bool IsPrintSetupEntry(const std::string& name) {
  const size_t length = sizeof kFolder - 1;
  // A name must be longer than the prefix, so the folder name on its own is not an entry; each
  // character of the name is lowercased before it is compared with the prefix.
  if (name.size() <= length) return false;
  for (size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != kFolder[i]) return false;
  return true;
}

std::string ShippedSetupsText(const SetupChecksums& setups) {
  std::string text;
  for (const auto& [name, checksum] : setups) {
    char digits[kDigits + 1];
    // For example, checksum 0x1A2B and name printsetups\a.psu give the line "00001A2B
    // printsetups\a.psu" followed by CR LF.
    std::snprintf(digits, sizeof digits, "%08X", unsigned(checksum));
    text += std::string(digits) + " " + name + "\r\n";
  }
  return text;
}

SetupChecksums ParseShippedSetups(const std::string& text) {
  SetupChecksums setups;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() <= kDigits + 1 || line[kDigits] != ' ') continue;
    const std::string digits = line.substr(0, kDigits);
    if (digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) continue;
    // When a name appears twice, the checksum from its last line is kept.
    setups[line.substr(kDigits + 1)] = uint32_t(std::strtoul(digits.c_str(), nullptr, 16));
  }
  return setups;
}

bool IsUsersSetup(const SetupChecksums& installed, const std::string& name, const std::vector<uint8_t>& found) {
  const auto recorded = installed.find(name);
  return recorded == installed.end() || recorded->second != BytesChecksum(found.data(), found.size());
}
