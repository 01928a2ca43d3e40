// TIFFs are read a band of strips, tiles or scanlines at a time, straight from the decoded samples
// or through libtiff's RGBA reader; the pixels must be exactly those of libtiff's whole-image
// reader (top row first), blended over white where the file declares alpha, in every layout, kind
// of sample and orientation, at full and at half size. The pictures are wide enough to take several bands, and a single strip of RGB more than
// a band.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tiffio.h>

#include "Cimage.h"
#include "test_files.h"
#include "tiff_test_files.h"

namespace {

// Every layout is written at this size, so 1601 rows give the half-size read an odd last row,
// paired with itself ((1601 + 1) / 2 = 801 rows), while the even width needs no such pairing.
constexpr uint32_t kWidth = 3000, kHeight = 1601;

// One written file's settings; the fields left out in the list below mean 8-bit contiguous RGB
// without an extra sample.
struct Layout {
  const char* name;
  uint16_t compression;
  uint16_t orientation;
  uint32_t rowsPerStrip;  // 0 for tiles
  // Non-zero selects tiles in WriteLayout, square of this side; 0 means strips of rowsPerStrip
  // rows.
  uint32_t tileSide;
  bool separatePlanes = false;
  uint16_t photometric = PHOTOMETRIC_RGB;
  uint16_t bits = 8;
  uint16_t extraSample = 0;  // an alpha sample of this kind after the colours, when not 0
};

// Channel c of pixel (x, y); each channel follows a different formula so swapped channels or rows
// show, and c of 3 or more is the extra (alpha) sample.
uint8_t Sample(uint32_t x, uint32_t y, int c) {
  switch (c) {
    case 0: return uint8_t(x * 7 + y);
    case 1: return uint8_t(x ^ y);
    case 2: return uint8_t((x * y) >> 3);
    default: return uint8_t(x + 3 * y);
  }
}

// Colours plus the extra sample, e.g. 3 + 1 = 4 for RGB with alpha, 1 for grey or palette alone.
int Samples(const Layout& l) {
  const int colours = l.photometric == PHOTOMETRIC_RGB ? 3 : 1;
  return colours + (l.extraSample ? 1 : 0);
}

// Row y of one plane (or of all samples together), packed as the file stores it.
std::vector<uint8_t> PackedRow(const Layout& l, uint32_t y, int plane) {
  // With separate planes each stored row holds the one sample of its plane, so the plane number
  // picks the channel below.
  const int samples = l.separatePlanes ? 1 : Samples(l);
  // Bytes rounded up to whole bytes: 1-bit grey gives (3000 + 7) / 8 = 375, 4-bit palette 1500.
  std::vector<uint8_t> row((size_t(kWidth) * samples * l.bits + 7) / 8, 0);
  for (uint32_t x = 0; x < kWidth; ++x)
    for (int s = 0; s < samples; ++s) {
      const uint8_t value = Sample(x, y, l.separatePlanes ? plane : s);
      const size_t index = size_t(x) * samples + s;
      if (l.bits == 16) {
        // value × 257 fills the 16-bit range and the XOR varies the low byte by column, e.g. value
        // 2 at x 5 gives 514 ^ 5 = 519; memcpy writes it in host byte order.
        const uint16_t wide = uint16_t(value * 257 ^ (x & 0xFF));
        std::memcpy(&row[2 * index], &wide, 2);
      } else if (l.bits == 8) {
        row[index] = value;
      } else {
        // Sub-byte samples keep their top bits and fill each byte from the high end: 4 bits at
        // index 1 start at bit 4 and take the low nibble of byte 0; 1 bit at index 9 goes to byte
        // 1 shifted left by 6.
        const size_t bit = index * l.bits;
        row[bit / 8] |= uint8_t((value >> (8 - l.bits)) << (8 - l.bits - bit % 8));
      }
    }
  return row;
}

void SetColourFields(TIFF* tif, const Layout& l) {
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, l.bits);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, Samples(l));
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, l.photometric);
  // EXTRASAMPLES takes a count and then a pointer to that many kinds.
  if (l.extraSample) TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &l.extraSample);
  if (l.photometric == PHOTOMETRIC_PALETTE) {
    // A colour map needs 2^bits entries for each of the three channels; the products wrap through
    // the uint16_t casts.
    std::vector<uint16_t> red(size_t(1) << l.bits), green(red.size()), blue(red.size());
    for (size_t i = 0; i < red.size(); ++i) {
      red[i] = uint16_t(i * 4099);
      green[i] = uint16_t(65535 - i * 977);
      blue[i] = uint16_t(i * i * 31);
    }
    TIFFSetField(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
  }
}

// Returns false if the file can't be opened or any tile or scanline write returns a negative
// result; the file is closed either way.
bool WriteLayout(const Layout& l, const std::string& path) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kHeight);
  SetColourFields(tif, l);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, l.compression);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, l.orientation);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, l.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
  bool written = true;
  if (l.tileSide) {
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, l.tileSide);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, l.tileSide);
    // offset converts column tx into bytes through the full tile's row size, e.g. 256-pixel RGB
    // tiles have 768-byte rows, so tx 512 starts at byte 1536.
    const size_t tileRowBytes = size_t(TIFFTileRowSize(tif));
    std::vector<uint8_t> tile(size_t(TIFFTileSize(tif)));
    for (uint32_t ty = 0; ty < kHeight; ty += l.tileSide)
      for (uint32_t tx = 0; tx < kWidth; tx += l.tileSide) {
        // Zeroed for each tile so the parts of right and bottom tiles outside the picture hold
        // zeros rather than the previous tile's rows.
        std::fill(tile.begin(), tile.end(), 0);
        // The last tile row stops at the picture's bottom: with tiles of 256 it starts at 1536 and
        // ends at row 1600.
        for (uint32_t y = ty; y < std::min(ty + l.tileSide, kHeight); ++y) {
          const std::vector<uint8_t> row = PackedRow(l, y, 0);
          const size_t offset = tx * tileRowBytes / l.tileSide;
          // The right-hand tiles take only what remains of the row, e.g. 3000 − 2816 = 184 pixels,
          // 552 bytes, for tiles of 256.
          std::copy_n(row.begin() + offset, std::min(tileRowBytes, row.size() - offset),
                      tile.begin() + (y - ty) * tileRowBytes);
        }
        // Once written is false the && skips the remaining writes; these layouts always give
        // contiguous tiles, hence sample 0.
        written = written && TIFFWriteTile(tif, tile.data(), tx, ty, 0, 0) >= 0;
      }
  } else {
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, l.rowsPerStrip);
    // Separate planes are written whole, one after the other, each from the top row down, and
    // contiguous layouts go through once as plane 0.
    for (uint16_t plane = 0; plane < (l.separatePlanes ? Samples(l) : 1); ++plane)
      for (uint32_t y = 0; y < kHeight; ++y) {
        std::vector<uint8_t> row = PackedRow(l, y, plane);
        written = written && TIFFWriteScanline(tif, row.data(), y, plane) >= 0;
      }
  }
  TIFFClose(tif);
  return written;
}

// Reference raster from libtiff's whole-image RGBA reader, turned to top row first and stopping at
// the first error; empty when the file won't open or read.
std::vector<uint32_t> WholeImage(const std::string& path) {
  std::vector<uint32_t> raster(size_t(kWidth) * kHeight);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  const bool read = tif && TIFFReadRGBAImageOriented(tif, kWidth, kHeight, raster.data(), ORIENTATION_TOPLEFT, 1);
  if (tif) TIFFClose(tif);
  return read ? raster : std::vector<uint32_t>{};
}

class TiffBandLayouts : public testing::TestWithParam<Layout> {};

TEST_P(TiffBandLayouts, PixelsAreThoseOfTheWholeImageReader) {
  const std::string path = TempPath(std::string(GetParam().name) + ".tif");
  ASSERT_TRUE(WriteLayout(GetParam(), path));
  std::vector<uint32_t> whole = WholeImage(path);
  ASSERT_FALSE(whole.empty());
  // In these layouts the reader's colours are multiplied by their alpha.
  if (GetParam().extraSample)
    for (uint32_t& p : whole) {
      // The colours are already multiplied by alpha, so adding the missing coverage as white
      // blends over white: R 100 at A 128 becomes 100 + 127 = 227, clamped at 255.
      const uint32_t white = 255 - TIFFGetA(p);
      p = std::min(255u, TIFFGetR(p) + white) | std::min(255u, TIFFGetG(p) + white) << 8 |
          std::min(255u, TIFFGetB(p) + white) << 16;
    }
  auto at = [&](uint32_t x, uint32_t y) { return whole[size_t(y) * kWidth + x]; };

  Cimage full;
  LoadTiffFile(full, path);
  ASSERT_FALSE(full.m_loadError);
  ASSERT_EQ(full.m_width, int(kWidth));
  ASSERT_EQ(full.m_height, int(kHeight));
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      // Cimage rows are m_stride bytes apart, three bytes a pixel in blue, green, red order.
      const uint8_t* got = full.m_pixels + size_t(y) * full.m_stride + 3 * x;
      ASSERT_EQ(got[0], TIFFGetB(at(x, y))) << x << "," << y;
      ASSERT_EQ(got[1], TIFFGetG(at(x, y))) << x << "," << y;
      ASSERT_EQ(got[2], TIFFGetR(at(x, y))) << x << "," << y;
    }

  Cimage half;
  // A box of 100 × 100 in mode 2 is far less than half of 3000 × 1601, so the picture is expected
  // at half size; only the height is asserted and the loops follow m_width.
  LoadTiffFile(half, path, 100, 100, 2);
  ASSERT_FALSE(half.m_loadError);
  ASSERT_EQ(half.m_height, int(kHeight + 1) / 2);
  for (uint32_t y = 0; y < uint32_t(half.m_height); ++y)
    for (uint32_t x = 0; x < uint32_t(half.m_width); ++x) {
      // Clamping pairs a last odd row with itself: for y 800, 2y is row 1600 and y1 = min(1601,
      // 1600) = 1600.
      const uint32_t x1 = std::min(2 * x + 1, kWidth - 1), y1 = std::min(2 * y + 1, kHeight - 1);
      const uint32_t block[4] = {at(2 * x, 2 * y), at(x1, 2 * y), at(2 * x, y1), at(x1, y1)};
      unsigned red = 0;
      for (uint32_t p : block) red += TIFFGetR(p);
      // Only red is compared, against the truncated mean of the block, at byte 2 of each
      // blue-green-red pixel.
      ASSERT_EQ(half.m_pixels[size_t(y) * half.m_stride + 3 * x + 2], red / 4) << x << "," << y;
    }
}

// Tiles of 112, 48 or 80 don't divide 3000 or 1601, so edge tiles are partial; the name of each
// layout names its test instance.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TiffBandLayouts,
    testing::Values(Layout{"oddStrips", COMPRESSION_LZW, ORIENTATION_TOPLEFT, 7, 0},
                    Layout{"bottomUpStrips", COMPRESSION_NONE, ORIENTATION_BOTLEFT, 5, 0},
                    Layout{"rightToLeftBottomUpTiles", COMPRESSION_LZW, ORIENTATION_BOTRIGHT, 0, 256},
                    Layout{"rightToLeftStrips", COMPRESSION_NONE, ORIENTATION_TOPRIGHT, 64, 0},
                    Layout{"tiles", COMPRESSION_PACKBITS, ORIENTATION_TOPLEFT, 0, 112},
                    Layout{"oneStrip", COMPRESSION_NONE, ORIENTATION_TOPLEFT, kHeight, 0},
                    Layout{"deflateStrips", COMPRESSION_ADOBE_DEFLATE, ORIENTATION_TOPLEFT, 16, 0},
                    Layout{"jpegTiles", COMPRESSION_JPEG, ORIENTATION_TOPLEFT, 0, 128},
                    Layout{"oneLzwStripReadByScanline", COMPRESSION_LZW, ORIENTATION_TOPLEFT, kHeight, 0},
                    Layout{"oneLzwStripBottomUp", COMPRESSION_LZW, ORIENTATION_LEFTBOT, kHeight, 0},
                    Layout{"separatePlanes", COMPRESSION_LZW, ORIENTATION_TOPLEFT, 33, 0, true},
                    Layout{"separatePlanesAlpha16", COMPRESSION_LZW, ORIENTATION_BOTLEFT, 50, 0, true, PHOTOMETRIC_RGB, 16, EXTRASAMPLE_UNASSALPHA},
                    Layout{"unassociatedAlpha", COMPRESSION_LZW, ORIENTATION_TOPLEFT, 16, 0, false, PHOTOMETRIC_RGB, 8, EXTRASAMPLE_UNASSALPHA},
                    Layout{"associatedAlphaTiles", COMPRESSION_NONE, ORIENTATION_TOPLEFT, 0, 64, false, PHOTOMETRIC_RGB, 8, EXTRASAMPLE_ASSOCALPHA},
                    Layout{"rgb16", COMPRESSION_LZW, ORIENTATION_TOPLEFT, 9, 0, false, PHOTOMETRIC_RGB, 16},
                    Layout{"greyMinIsBlack", COMPRESSION_PACKBITS, ORIENTATION_TOPLEFT, 20, 0, false, PHOTOMETRIC_MINISBLACK},
                    Layout{"greyMinIsWhiteTiles", COMPRESSION_LZW, ORIENTATION_BOTLEFT, 0, 48, false, PHOTOMETRIC_MINISWHITE},
                    Layout{"greyAlpha", COMPRESSION_NONE, ORIENTATION_TOPLEFT, 11, 0, false, PHOTOMETRIC_MINISBLACK, 8, EXTRASAMPLE_ASSOCALPHA},
                    Layout{"palette", COMPRESSION_LZW, ORIENTATION_TOPRIGHT, 30, 0, false, PHOTOMETRIC_PALETTE},
                    Layout{"palette4BitTiles", COMPRESSION_NONE, ORIENTATION_TOPLEFT, 0, 32, false, PHOTOMETRIC_PALETTE, 4},
                    Layout{"bilevelMinIsWhite", COMPRESSION_PACKBITS, ORIENTATION_BOTRIGHT, 100, 0, false, PHOTOMETRIC_MINISWHITE, 1},
                    Layout{"bilevelTiles", COMPRESSION_NONE, ORIENTATION_TOPLEFT, 0, 80, false, PHOTOMETRIC_MINISBLACK, 1}),
    [](const testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
