#include "hlp_reader.h"

#include <cstring>

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  if (at + 4 > bytes.size()) return 0xFFFFFFFF;
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

namespace {

uint16_t Le16(const std::vector<uint8_t>& bytes, size_t at) {
  return at + 2 > bytes.size() ? 0xFFFF : uint16_t(bytes[at] | bytes[at + 1] << 8);
}

// Only the field sizes that the tests need: one byte or two depending on the low bit.
uint32_t SkipPacked(const std::vector<uint8_t>& bytes, size_t& at, bool longForm) {
  const bool large = bytes.at(at) & 1;
  uint32_t value = 0;
  if (longForm) {
    value = large ? Le32(bytes, at) >> 1 : Le16(bytes, at) >> 1;
    at += large ? 4 : 2;
  } else {
    value = large ? Le16(bytes, at) >> 1 : bytes[at] >> 1;
    at += large ? 2 : 1;
  }
  return value;
}

// A field of a tree entry as the structure's letter gives it: "z" a NUL-ended string, else 4 bytes.
std::vector<uint8_t> Field(const std::vector<uint8_t>& tree, size_t& at, char format) {
  const size_t length = format == 'z' ? std::strlen(reinterpret_cast<const char*>(&tree[at])) + 1 : 4;
  std::vector<uint8_t> field(tree.begin() + at, tree.begin() + at + length);
  at += length;
  return field;
}

}  // namespace

HlpReader::HlpReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (Le32(bytes_, 0) != 0x00035F3F) { problem_ = "no help file magic"; return; }
  if (Le32(bytes_, 12) != bytes_.size()) { problem_ = "size field differs from the file's size"; return; }
  directory_["(directory)"] = Le32(bytes_, 4);
  for (const auto& [key, value] : TreeEntries("(directory)")) {
    const uint32_t offset = Le32(value, 0);
    if (offset + 9 > bytes_.size() || Le32(bytes_, offset) < Le32(bytes_, offset + 4) + 9 ||
        offset + Le32(bytes_, offset) > bytes_.size()) {
      problem_ = "internal file out of the file: " + std::string(key.begin(), key.end() - 1);
      return;
    }
    directory_[std::string(key.begin(), key.end() - 1)] = offset;
  }
  directory_.erase("(directory)");
  if (directory_.empty()) problem_ = "empty directory";
}

std::vector<std::string> HlpReader::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : directory_) names.push_back(entry.first);
  return names;
}

std::vector<uint8_t> HlpReader::File(const std::string& name) const {
  const auto found = directory_.find(name);
  if (found == directory_.end()) return {};
  const uint32_t start = found->second + 9, used = Le32(bytes_, found->second + 4);
  return std::vector<uint8_t>(bytes_.begin() + start, bytes_.begin() + start + used);
}

// From the first leaf (down the index pages' first pages) along the chain of leaves.
std::vector<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> HlpReader::TreeEntries(const std::string& name) const {
  const std::vector<uint8_t> tree = File(name);
  std::vector<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> entries;
  if (tree.size() < 38 || Le16(tree, 0) != 0x293B) return entries;
  const char* structure = reinterpret_cast<const char*>(&tree[6]);
  const size_t pageSize = Le16(tree, 4), pages = Le16(tree, 30);
  size_t page = Le16(tree, 26);
  for (int level = Le16(tree, 32); level > 1 && page < pages; --level) page = Le16(tree, 38 + page * pageSize + 4);
  for (size_t walked = 0; page < pages && walked < pages; ++walked, page = Le16(tree, 38 + page * pageSize + 6)) {
    const size_t start = 38 + page * pageSize;
    size_t at = start + 8;
    for (int entry = 0; entry < int16_t(Le16(tree, start + 2)) && at < start + pageSize; ++entry) {
      std::vector<uint8_t> key = Field(tree, at, structure[0]);
      entries.emplace_back(key, Field(tree, at, structure[1]));
    }
  }
  return entries;
}

// As a viewer searches: in each index page the last entry whose key is not above the sought one
// leads down, or the page's first page when there is none; then the leaf is read.
std::vector<uint8_t> HlpReader::TreeFind(const std::string& name, int32_t key) const {
  const std::vector<uint8_t> tree = File(name);
  if (tree.size() < 38 || Le16(tree, 0) != 0x293B) return {};
  const char* structure = reinterpret_cast<const char*>(&tree[6]);
  const size_t pageSize = Le16(tree, 4);
  size_t page = Le16(tree, 26);
  for (int level = Le16(tree, 32); level > 1; --level) {
    const size_t start = 38 + page * pageSize;
    page = Le16(tree, start + 4);
    const size_t entries = Le16(tree, start + 2);
    for (size_t entry = 0, at = start + 6; entry < entries && int32_t(Le32(tree, at)) <= key; ++entry, at += 6)
      page = Le16(tree, at + 4);
  }
  const size_t start = 38 + page * pageSize;
  size_t at = start + 8;
  for (int entry = 0; entry < int16_t(Le16(tree, start + 2)) && at < tree.size(); ++entry) {
    const bool found = int32_t(Le32(Field(tree, at, structure[0]), 0)) == key;
    std::vector<uint8_t> value = Field(tree, at, structure[1]);
    if (found) return value;
  }
  return {};
}

std::map<uint32_t, uint32_t> HlpReader::ContextNumbers() const {
  const std::vector<uint8_t> map = File("|CTXOMAP");
  std::map<uint32_t, uint32_t> numbers;
  for (size_t i = 0; i < Le16(map, 0) && 2 + i * 8 + 8 <= map.size(); ++i) numbers[Le32(map, 2 + i * 8)] = Le32(map, 6 + i * 8);
  return numbers;
}

// Follows the records from the first one (just after the first block's 12-byte header); a
// topic's offset is its block times 0x8000 plus the characters of the paragraphs before it in
// that block.
std::map<uint32_t, ReadTopic> HlpReader::Topics() const {
  const std::vector<uint8_t> system = File("|SYSTEM");
  const std::vector<uint8_t> stream = File("|TOPIC");
  std::map<uint32_t, ReadTopic> topics;
  if (Le16(system, 10) != 0) return topics;  // only uncompressed 4 KB blocks are read here
  ReadTopic* current = nullptr;
  uint32_t position = 12, block = 0xFFFFFFFF, characters = 0;
  for (int guard = 0; position != 0xFFFFFFFF && guard < 10000; ++guard) {
    const uint32_t linkBlock = position / 0x4000;
    const size_t at = linkBlock * 4096 + position % 0x4000;
    if (at + 21 > stream.size()) break;
    if (linkBlock != block) { block = linkBlock; characters = 0; }
    const uint32_t size = Le32(stream, at), data1 = Le32(stream, at + 16);
    if (size < 21 || data1 < 21 || data1 > size || at + size > stream.size()) break;  // a broken record ends the walk
    const std::vector<uint8_t> link(stream.begin() + at, stream.begin() + at + size);
    if (link[20] == 0x02) {
      current = &topics[block * 0x8000 + characters];
      current->title.assign(link.begin() + data1, link.end());
    } else if (link[20] == 0x20 && current) {
      size_t format = 21;
      SkipPacked(link, format, true);
      characters += SkipPacked(link, format, false);
      std::string text;
      for (size_t c = data1; c < link.size(); ++c) if (link[c]) text += char(link[c]);
      current->paragraphs.push_back(text);
    }
    position = Le32(stream, at + 12);
  }
  return topics;
}
