/*
 * Builds the packed bitmap block for the clipboard. PackedDibSize gives the byte count, so callers
 * can allocate first (global memory or a vector), and then WritePackedDib fills the header and the
 * flipped, padded rows.
 */
#include "clipboard_dib.h"

#include <cstring>

namespace {

constexpr size_t kHeaderSize = 40;
constexpr size_t kSpareBytes = 4;
constexpr uint32_t kPixelsPerMetre = 1000;

// Values are written low byte first, as the bitmap header stores them, whatever the host's byte
// order.
void Put16(uint8_t* at, uint16_t value) {
  at[0] = uint8_t(value);
  at[1] = uint8_t(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

// Rows are rounded up to a multiple of four bytes. For example, width 5 gives 15 bytes, rounded to
// 16.
size_t RowStride(const Cimage& picture) { return (3 * size_t(picture.m_width) + 3) & ~size_t{3}; }

}  // namespace

size_t PackedDibSize(const Cimage& picture) {
  if (!picture.m_valid || !picture.m_pixels || picture.m_width <= 0 || picture.m_height <= 0) return 0;
  // For example, a 5 × 2 picture needs 40 + 2 × 16 + 4 = 76 bytes.
  return kHeaderSize + size_t(picture.m_height) * RowStride(picture) + kSpareBytes;
}

void WritePackedDib(const Cimage& picture, uint8_t* block) {
  const size_t width = size_t(picture.m_width), height = size_t(picture.m_height);
  const size_t rowBytes = 3 * width;
  const size_t stride = RowStride(picture);
  const size_t imageSize = height * stride;
  // Header bytes 32 to 39 (colours used and important) are left zero by this clear, which means no
  // palette.
  std::memset(block, 0, kHeaderSize);
  Put32(block, kHeaderSize);
  Put32(block + 4, uint32_t(width));
  // A positive height marks the rows as bottom-up.
  Put32(block + 8, uint32_t(height));
  Put16(block + 12, 1);
  Put16(block + 14, 24);
  Put32(block + 16, 0);
  Put32(block + 20, uint32_t(imageSize));
  Put32(block + 24, kPixelsPerMetre);
  Put32(block + 28, kPixelsPerMetre);

  // The picture keeps its top row first; a bitmap starts at the bottom. Padding and the spare
  // bytes are zero.
  uint8_t* rows = block + kHeaderSize;
  for (size_t y = 0; y < height; ++y) {
    uint8_t* row = rows + (height - 1 - y) * stride;
    // Only 3 × width bytes are copied from each source row, because the picture's own stride may
    // differ from the bitmap's.
    std::memcpy(row, picture.m_pixels + y * size_t(picture.m_stride), rowBytes);
    std::memset(row + rowBytes, 0, stride - rowBytes);
  }
  std::memset(rows + imageSize, 0, kSpareBytes);
}

std::vector<uint8_t> PackedDibOf(const Cimage& picture) {
  std::vector<uint8_t> dib(PackedDibSize(picture));
  if (!dib.empty()) WritePackedDib(picture, dib.data());
  return dib;
}
