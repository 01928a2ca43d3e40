/*
 * Feeds bytes built in a test to one stream decoder and judges the Cimage it leaves behind.
 * DecodeBytes is the common entry: EveryTruncationFails and ExpectDecodesExactly both go through
 * it, then check the result with FailedCleanly or LoadedAs. AllPixels and PixelHash read pixels
 * back through RgbAt, three bytes per pixel with rows m_stride bytes apart.
 */
#include "codec_bytes.h"

#include <string>

#include "picture_limits.h"
#include "test_files.h"

void DecodeBytes(Cimage& picture, const std::vector<uint8_t>& file, StreamDecoder decode) {
  const std::string path = TempPath("decode.bin");
  WriteBytes(path, file);
  FILE* stream = std::fopen(path.c_str(), "rb");
  // ASSERT_TRUE returns from this void helper alone, so the calling test goes on unless it checks
  // for a fatal failure itself.
  ASSERT_TRUE(stream);
  decode(picture, stream);
  std::fclose(stream);
}

uint32_t RgbAt(const Cimage& picture, int x, int y) {
  // Bytes lie blue, green, red, so bytes 0x10, 0x20, 0x30 give 0x302010.
  const uint8_t* p = picture.m_pixels + size_t(y) * size_t(picture.m_stride) + 3 * size_t(x);
  return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

std::vector<uint32_t> AllPixels(const Cimage& picture) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < picture.m_height; ++y)
    for (int x = 0; x < picture.m_width; ++x) pixels.push_back(RgbAt(picture, x, y));
  return pixels;
}

uint64_t PixelHash(const Cimage& picture) {
  uint64_t hash = 14695981039346656037u;
  for (uint32_t rgb : AllPixels(picture))
    for (int shift : {16, 8, 0}) hash = (hash ^ ((rgb >> shift) & 0xFF)) * 1099511628211u;
  return hash;
}

::testing::AssertionResult LoadedAs(const Cimage& picture, int width, int height) {
  if (picture.m_loadError) return ::testing::AssertionFailure() << "load error";
  if (!picture.m_valid || !picture.m_pixels || !picture.m_bmi)
    return ::testing::AssertionFailure() << "no usable picture";
  if (picture.m_width != width || picture.m_height != height || picture.m_origWidth != width ||
      picture.m_origHeight != height)
    return ::testing::AssertionFailure() << "size " << picture.m_width << "x" << picture.m_height << " (in file "
                                         << picture.m_origWidth << "x" << picture.m_origHeight << ")";
  if (picture.m_stride != ravelight::RowStride(width)) return ::testing::AssertionFailure() << "stride";
  if (picture.m_scaleNum != 1 || picture.m_scaleDen != 1 || picture.m_components != 3 || picture.m_saveError)
    return ::testing::AssertionFailure() << "not a fresh full-size colour load";
  // A negative biHeight marks a top-down bitmap, which matches the top-row-first pixel buffer.
  if (picture.m_bmi->bmiHeader.biWidth != width || picture.m_bmi->bmiHeader.biHeight != -height)
    return ::testing::AssertionFailure() << "display header out of step";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult FailedCleanly(const Cimage& picture) {
  // A failed load still sets m_valid, so both flags must be nonzero.
  if (!picture.m_loadError || !picture.m_valid) return ::testing::AssertionFailure() << "not marked as a failed load";
  if (picture.m_pixels || picture.m_bmi) return ::testing::AssertionFailure() << "kept a partial picture";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EveryTruncationFails(const std::vector<uint8_t>& file, StreamDecoder decode) {
  // Every cut through the headers, then about a hundred through the rest, and the last byte.
  constexpr size_t kHeaders = 160;
  // For a 1160-byte file, step is 1000 / 100 + 1 = 11, so the lengths are 0 through 159, then 160,
  // 171 and so on up to 1150, and finally 1159.
  const size_t step = file.size() > kHeaders ? (file.size() - kHeaders) / 100 + 1 : 1;
  std::vector<size_t> lengths;
  for (size_t n = 0; n < file.size(); n += n < kHeaders ? 1 : step) lengths.push_back(n);
  // The prefix one byte short is always tried even when the stride skips it; for files of 160
  // bytes or fewer it repeats the last length.
  if (!file.empty()) lengths.push_back(file.size() - 1);
  for (size_t length : lengths) {
    Cimage picture;
    // Length 0 hands the decoder an empty file.
    DecodeBytes(picture, std::vector<uint8_t>(file.begin(), file.begin() + length), decode);
    if (!FailedCleanly(picture)) return ::testing::AssertionFailure() << "cut to " << length << " bytes";
  }
  return ::testing::AssertionSuccess();
}

void ExpectDecodesExactly(const DecodeCase& c, StreamDecoder decode) {
  Cimage picture;
  DecodeBytes(picture, c.file, decode);
  // Stops here so the pixels of a failed or misshapen load are never compared.
  ASSERT_TRUE(LoadedAs(picture, c.width, c.height));
  EXPECT_EQ(AllPixels(picture), c.pixels);
}
