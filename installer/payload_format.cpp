/*
 * Parses and checks the payload at the end of an installer file. Fixed-size directory records are
 * read backwards from just before the trailer until one with a zero data offset gives the
 * installer program's size. Each name must be a safe Windows file name, and each entry's data must
 * lie between the program and the directory. Checksums are zlib CRC-32, and the last four bytes
 * hold the CRC of everything before them.
 */
#include "payload_format.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace {

// Little-endian; callers keep at + 3 inside the file.
uint32_t ReadU32(const std::vector<uint8_t>& file, size_t at) {
  return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
         uint32_t(file[at + 3]) << 24;
}

// Windows opens a device for the part before the first dot, blanks before that dot ignored:
// "nul.txt" and "CON .log" are devices too.
bool IsDeviceName(std::string part) {
  part = part.substr(0, part.find('.'));
  // A part of blanks only gives npos + 1 == 0 and is emptied; "CON .log" becomes "CON".
  part.erase(part.find_last_not_of(' ') + 1);
  std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* device : devices)
    if (part == device) return true;
  // Matches a three-letter prefix and one digit, as "lpt3.txt" gives "LPT3".
  return part.size() == 4 && (part.compare(0, 3, "COM") == 0 || part.compare(0, 3, "LPT") == 0) &&
         part[3] >= '0' && part[3] <= '9';
}

std::string PartProblem(const std::string& part) {
  if (part.empty()) return "an empty folder or file name";
  // Catches any run of dots, "..." included.
  if (part.find_first_not_of('.') == std::string::npos) return "a \".\" or \"..\" part";
  if (part.back() == '.' || part.back() == ' ') return "a part ending in a dot or blank";
  if (IsDeviceName(part)) return "a device name";
  return "";
}

}  // namespace

uint32_t BytesChecksum(const uint8_t* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (size_t at = 0; at < size;) {  // zlib takes 32-bit lengths
    // Chunks are at most 2^30 bytes, so each length fits zlib's uInt.
    const uInt chunk = uInt(std::min<size_t>(size - at, 1u << 30));
    crc = crc32(crc, data + at, chunk);
    at += chunk;
  }
  return uint32_t(crc);
}

uint32_t PayloadChecksum(const std::vector<uint8_t>& file) {
  // A file under four bytes gets the CRC of no bytes.
  return BytesChecksum(file.data(), file.size() < 4 ? 0 : file.size() - 4);
}

bool PayloadChecksumMatches(const std::vector<uint8_t>& file) {
  return file.size() >= 4 && PayloadChecksum(file) == ReadU32(file, file.size() - 4);
}

std::string PayloadNameProblem(const std::string& name) {
  if (name.empty()) return "an empty name";
  for (unsigned char c : name)
    if (c < 0x20 || std::string("<>:\"|?*/").find(char(c)) != std::string::npos)
      return c == ':' ? "a drive letter or stream name" : "a character not allowed in file names";
  if (name.front() == '\\') return "an absolute name";
  const size_t slash = name.find('\\');
  // A second backslash means a second folder level, which is refused.
  if (slash != std::string::npos && name.find('\\', slash + 1) != std::string::npos)
    return "more than one sub-folder level";
  // With no slash, substr(0, npos) is the whole name.
  std::string problem = PartProblem(name.substr(0, slash));
  if (problem.empty() && slash != std::string::npos) problem = PartProblem(name.substr(slash + 1));
  return problem;
}

bool ReadPayloadDirectory(const std::vector<uint8_t>& file, PayloadDirectory& directory, std::string& problem) {
  directory = PayloadDirectory();
  // Files under 4 GiB let every 32-bit offset and size be checked against the file.
  if (file.size() < kPayloadRecordSize + kPayloadTrailerSize || file.size() > UINT32_MAX) {
    problem = "the file is too short or too long to hold a directory";
    return false;
  }
  // Each step goes one record further from the end, so the walk ends within the file.
  size_t record = file.size() - kPayloadTrailerSize - kPayloadRecordSize;
  for (;;) {
    PayloadEntry entry;
    entry.dataOffset = ReadU32(file, record);
    entry.packedSize = ReadU32(file, record + 4);
    entry.size = ReadU32(file, record + 8);
    // A zero offset marks the program's record and ends the walk; its size field holds the program
    // size.
    if (entry.dataOffset == 0) {
      directory.programSize = entry.size;
      break;
    }
    const char* nameField = reinterpret_cast<const char*>(file.data() + record + 16);
    const char* end = std::find(nameField, nameField + kPayloadNameSize, '\0');
    if (end == nameField + kPayloadNameSize) {
      problem = "an entry name is not terminated within its record";
      return false;
    }
    entry.name.assign(nameField, end);
    // Trailing blanks are dropped before the name is checked.
    entry.name.erase(entry.name.find_last_not_of(' ') + 1);
    const std::string nameProblem = PayloadNameProblem(entry.name);
    if (!nameProblem.empty()) {
      problem = "the entry \"" + entry.name + "\" has " + nameProblem;
      return false;
    }
    if (entry.size > kPayloadMaxFileSize) {
      problem = "the entry \"" + entry.name + "\" is larger than any file of the product";
      return false;
    }
    directory.entries.push_back(entry);
    // Tested before subtracting so record cannot wrap; a directory without a zero-offset record
    // fails here.
    if (record < kPayloadRecordSize) {
      problem = "the directory has no entry for the installer program";
      return false;
    }
    record -= kPayloadRecordSize;
  }
  // record now sits at the program's record, the start of the directory.
  if (directory.programSize > record) {
    problem = "the installer program is longer than the file";
    return false;
  }
  for (const PayloadEntry& entry : directory.entries) {
    // Subtracting instead of adding avoids overflow: with record 950 and dataOffset 900,
    // packedSize may be at most 50.
    if (entry.dataOffset < directory.programSize || entry.dataOffset > record ||
        entry.packedSize > record - entry.dataOffset) {
      problem = "the data of \"" + entry.name + "\" lies outside the payload";
      return false;
    }
  }
  return true;
}
