/*
 * Writes little-endian fields, packed numbers, a context-name hash and whole B+ tree images into
 * growing byte vectors. HlpTree fills leaf pages in entry order and then builds each index level
 * from the first keys of the level below, until a level has one page. That page is the root, and
 * it is always the last page. The tree is written as a header followed by every page, each padded
 * to the page size. Callers must pass entries already encoded and sorted by key.
 */
#include "hlp_bytes.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

void PutByte(HlpBytes& out, uint8_t value) { out.push_back(value); }

void PutWord(HlpBytes& out, uint16_t value) {
  // Low byte first, so 0x1234 is written as 34 12.
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void PutLong(HlpBytes& out, uint32_t value) {
  // Low word then high word, so 0x12345678 is written as 78 56 34 12.
  PutWord(out, uint16_t(value));
  PutWord(out, uint16_t(value >> 16));
}

void PutText(HlpBytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

void PutStringZ(HlpBytes& out, const std::string& text) {
  PutText(out, text);
  out.push_back(0);
}

void PutLongAt(HlpBytes& out, size_t offset, uint32_t value) {
  // Overwrites four bytes that must already exist, for patching a field reserved earlier; at()
  // throws std::out_of_range when the vector is shorter than offset + 4.
  for (int i = 0; i < 4; ++i) out.at(offset + i) = uint8_t(value >> (8 * i));
}

void PutPackedUnsignedWord(HlpBytes& out, uint16_t value) {
  if (value >= 0x8000) throw std::out_of_range("packed word out of range");
  // A clear low bit marks the one-byte form, so 0x45 becomes 0x8A. Otherwise the value is shifted
  // with the low bit set, so 0x100 becomes 0x201, written 01 02.
  if (value < 0x80) return PutByte(out, uint8_t(value << 1));
  PutWord(out, uint16_t(value << 1 | 1));
}

void PutPackedSignedWord(HlpBytes& out, int16_t value) {
  if (value < -0x4000 || value > 0x3FFF) throw std::out_of_range("packed word out of range");
  // Biased by 0x40 so that -0x40..0x3F maps to 0..0x7F before the shift: -1 becomes 0x3F, written
  // 0x7E. The two-byte form is biased by 0x4000 instead.
  if (value >= -0x40 && value < 0x40) return PutByte(out, uint8_t((value + 0x40) << 1));
  PutWord(out, uint16_t((value + 0x4000) << 1 | 1));
}

void PutPackedSignedLong(HlpBytes& out, int32_t value) {
  if (value < -0x40000000 || value > 0x3FFFFFFF) throw std::out_of_range("packed long out of range");
  // The short form is two bytes with a 0x4000 bias and a clear low bit: -1 becomes 0x3FFF, written
  // as the word 0x7FFE. The long form uses a 0x40000000 bias and a set low bit.
  if (value >= -0x4000 && value < 0x4000) return PutWord(out, uint16_t((value + 0x4000) << 1));
  PutLong(out, uint32_t(value + 0x40000000) << 1 | 1);
}

int32_t HlpContextHash(const std::string& name) {
  uint32_t hash = 0;
  for (const char c : name) {
    uint32_t weight = 0;
    // Letters weigh 17..42 whatever their case, digits 1..9 weigh themselves, '0' weighs 10, '.'
    // 12 and '_' 13. Any other character is skipped. For "A1": 17, then 17 × 43 + 1 = 732,
    // wrapping modulo 2^32.
    if (c >= 'A' && c <= 'Z') weight = uint32_t(c - 'A' + 17);
    if (c >= 'a' && c <= 'z') weight = uint32_t(c - 'a' + 17);
    if (c >= '1' && c <= '9') weight = uint32_t(c - '0');
    if (c == '0') weight = 10;
    if (c == '.') weight = 12;
    if (c == '_') weight = 13;
    if (weight) hash = hash * 43 + weight;
  }
  return int32_t(hash);
}

namespace {

// A leaf header holds free bytes, count, previous and next page; an index header holds free bytes,
// count and first child.
constexpr size_t kLeafHeader = 8, kIndexHeader = 6;

struct TreePage {
  HlpBytes entries;
  uint16_t count = 0;
  HlpBytes firstKey;             // what the level above sorts the page by
  uint16_t firstChild = 0xFFFF;  // an index page's page for the keys before its first entry
};

// Only the key's format, the structure's first character, matters here: a 'z' key runs through its
// NUL, and any other key is 4 bytes.
size_t KeyLength(char format, const HlpBytes& entry) {
  if (format != 'z') return 4;
  const auto end = std::find(entry.begin(), entry.end(), uint8_t(0));
  if (end == entry.end()) throw std::invalid_argument("a tree key without its NUL");
  return size_t(end - entry.begin()) + 1;
}

// Whether an entry goes on the level's last page (the level's pages start at firstOfLevel): a
// leaf's entries are the tree's, an index page's a key and a page number for each page below it
// but its first.
bool FitsLastPage(const std::vector<TreePage>& pages, size_t firstOfLevel, size_t header, size_t entrySize,
                  uint16_t pageSize) {
  if (header + entrySize > pageSize) throw std::length_error("an entry too long for a tree page");
  // False while the level has no page yet, which forces the caller to start one.
  return pages.size() > firstOfLevel && header + pages.back().entries.size() + entrySize <= pageSize;
}

void PutPage(HlpBytes& tree, const TreePage& page, uint16_t number, uint16_t leaves, uint16_t pageSize) {
  const size_t start = tree.size();
  const bool leaf = number < leaves;
  // The free space counts the header and the entries, not the padding added below.
  PutWord(tree, uint16_t(pageSize - (leaf ? kLeafHeader : kIndexHeader) - page.entries.size()));  // free bytes
  PutWord(tree, page.count);
  if (leaf) {
    // Leaves come first in page order and chain to their neighbours; 0xFFFF ends the chain at both
    // ends.
    PutWord(tree, number == 0 ? 0xFFFF : uint16_t(number - 1));
    PutWord(tree, number + 1 == leaves ? 0xFFFF : uint16_t(number + 1));
  } else {
    PutWord(tree, page.firstChild);
  }
  tree.insert(tree.end(), page.entries.begin(), page.entries.end());
  // Pads the page with zeros to exactly pageSize bytes.
  tree.resize(start + pageSize, 0);
}

}  // namespace

HlpBytes HlpTree(const HlpTreeShape& shape, const std::vector<HlpBytes>& entries) {
  std::vector<TreePage> pages;
  for (const HlpBytes& entry : entries) {
    if (!FitsLastPage(pages, 0, kLeafHeader, entry.size(), shape.pageSize)) {
      pages.emplace_back();
      // A new page remembers its first entry's key, which becomes its entry in the index level
      // above.
      pages.back().firstKey.assign(entry.begin(), entry.begin() + KeyLength(shape.structure[0], entry));
    }
    pages.back().entries.insert(pages.back().entries.end(), entry.begin(), entry.end());
    ++pages.back().count;
  }
  if (pages.empty()) pages.emplace_back();  // an empty tree still has its leaf
  const size_t leaves = pages.size();
  uint16_t levels = 1;
  // Each pass builds one level from the previous level's pages [first, first + count). levels
  // counts the leaf level as 1 and grows once per index level.
  for (size_t first = 0, count = leaves; count > 1; ++levels) {
    const size_t level = pages.size();
    for (size_t child = first; child < first + count; ++child) {
      HlpBytes entry = pages[child].firstKey;
      // An index entry is the child's first key followed by its 2-byte page number.
      PutWord(entry, uint16_t(child));
      if (FitsLastPage(pages, level, kIndexHeader, entry.size(), shape.pageSize)) {
        pages.back().entries.insert(pages.back().entries.end(), entry.begin(), entry.end());
        ++pages.back().count;
      } else {
        // A child that starts a new index page is kept as firstChild rather than as an entry. For
        // example, three leaves under one index page give page 3 with firstChild 0 and two
        // entries, for pages 1 and 2; the levels count is then 2.
        TreePage index;
        index.firstKey = pages[child].firstKey;
        index.firstChild = uint16_t(child);
        pages.push_back(index);
      }
    }
    first += count;
    count = pages.size() - level;
  }
  // Page numbers must fit the 16-bit fields.
  if (pages.size() > 0x7FFF) throw std::length_error("too many pages for a tree");

  HlpBytes tree;
  PutWord(tree, 0x293B);
  PutWord(tree, shape.flags);
  PutWord(tree, shape.pageSize);
  char structure[16] = {};
  // Copying at most 15 characters keeps a NUL at the end of the zero-filled 16-byte field.
  std::strncpy(structure, shape.structure, sizeof structure - 1);
  tree.insert(tree.end(), structure, structure + sizeof structure);
  const uint16_t last = uint16_t(pages.size() - 1);
  PutWord(tree, 0);       // must be zero
  PutWord(tree, last);    // page splits
  PutWord(tree, last);    // the root page, made last
  PutWord(tree, 0xFFFF);  // must be -1
  PutWord(tree, uint16_t(pages.size()));
  PutWord(tree, levels);
  PutLong(tree, uint32_t(entries.size()));
  for (size_t page = 0; page < pages.size(); ++page)
    PutPage(tree, pages[page], uint16_t(page), uint16_t(leaves), shape.pageSize);
  return tree;
}
