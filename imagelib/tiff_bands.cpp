#include "tiff_bands.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "over_white.h"
#include "tiff_cmyk.h"

namespace ravelight {
namespace {

// The flips libtiff's reader makes to put the top-left pixel first (it does not transpose).
bool StoredBottomUp(uint16_t orientation) {
  switch (orientation) {
    case ORIENTATION_BOTRIGHT:
    case ORIENTATION_BOTLEFT:
    case ORIENTATION_RIGHTBOT:
    case ORIENTATION_LEFTBOT: return true;
    default: return false;
  }
}

bool StoredRightToLeft(uint16_t orientation) {
  switch (orientation) {
    case ORIENTATION_TOPRIGHT:
    case ORIENTATION_RIGHTTOP:
    case ORIENTATION_BOTRIGHT:
    case ORIENTATION_RIGHTBOT: return true;
    default: return false;
  }
}

// Photometric kinds whose decoded samples the RGBA reader converts pixel by pixel, with no
// change of the codec's own output; YCbCr (subsampled in blocks of rows, or turned to RGB by the
// JPEG codec) and the log-luminance kinds go through the reader itself.
bool ConvertsRowByRow(TIFF* tif, const TIFFRGBAImage& image) {
  uint16_t photometric = 0, compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  if (!image.isContig || !image.put.contig || !TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) ||
      compression == COMPRESSION_OJPEG || compression == COMPRESSION_JPEG)
    return false;
  switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_PALETTE:
    case PHOTOMETRIC_SEPARATED: return photometric == image.photometric;
    default: return false;
  }
}

bool IsGrey(uint16_t photometric) {
  return photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
}

// Only an extra sample the file calls alpha is blended. The RGBA reader takes an unspecified one
// for alpha too, but the file says it is not, so those colours stay as stored. The reader
// multiplies unassociated colour by its alpha, except grey samples stored together, which it
// hands out as they are.
TiffTransparency TransparencyOf(TIFF* tif, const TIFFRGBAImage& image) {
  uint16_t count = 0;
  uint16_t* kinds = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds);
  if (count == 0 || (kinds[0] != EXTRASAMPLE_ASSOCALPHA && kinds[0] != EXTRASAMPLE_UNASSALPHA))
    return TiffTransparency::kNone;
  return kinds[0] == EXTRASAMPLE_UNASSALPHA && image.isContig && IsGrey(image.photometric)
             ? TiffTransparency::kStraight
             : TiffTransparency::kPremultiplied;
}

uint8_t AsStored(uint8_t colour, uint8_t) { return colour; }

template <uint8_t (*Blend)(uint8_t, uint8_t)>
void BlendToBgr(const uint32_t* in, uint32_t width, uint8_t* out) {
  for (const uint32_t* end = in + width; in < end; ++in, out += 3) {
    const uint8_t alpha = uint8_t(TIFFGetA(*in));
    out[0] = Blend(uint8_t(TIFFGetB(*in)), alpha);
    out[1] = Blend(uint8_t(TIFFGetG(*in)), alpha);
    out[2] = Blend(uint8_t(TIFFGetR(*in)), alpha);
  }
}

void PackedToBgr(const uint32_t* in, uint32_t width, TiffTransparency transparency, uint8_t* out) {
  switch (transparency) {
    case TiffTransparency::kPremultiplied: return BlendToBgr<PremultipliedOverWhite>(in, width, out);
    case TiffTransparency::kStraight: return BlendToBgr<OverWhite>(in, width, out);
    default: return BlendToBgr<AsStored>(in, width, out);
  }
}

// The reader drops the alpha of 16-bit grey: it is taken from the samples, rounded to 8 bits as
// the reader rounds other 16-bit samples.
void TakeWideGreyAlpha(const uint8_t* in, int samplesPerPixel, uint32_t width, uint32_t* packed) {
  for (uint32_t* end = packed + width; packed < end; ++packed, in += 2 * samplesPerPixel) {
    uint16_t alpha = 0;
    std::memcpy(&alpha, in + 2, 2);
    *packed = (*packed & 0x00FFFFFFu) | uint32_t((alpha + 128) / 257) << 24;
  }
}

void ReverseBgr(uint8_t* row, uint32_t width) {
  for (uint8_t *left = row, *right = row + 3 * size_t(width) - 3; left < right; left += 3, right -= 3)
    std::swap_ranges(left, left + 3, right);
}

// Whole strips or rows of tiles while they fit a band. A larger one is read a part at a time:
// its rows per strip come from the header, which a few bytes of fax code can make a gigabyte.
// For each part the RGBA reader clears a buffer for the strip's samples and decodes the strip
// from its start, so the parts are few and large, though far below what a header can claim.
// Parts are whole blocks of YCbCr rows.
uint32_t RgbaBandRows(uint32_t unit, uint64_t rowBytes) {
  constexpr uint64_t kPartBytes = uint64_t{64} << 20;
  constexpr uint64_t kYCbCrBlockRows = 4;
  const uint64_t unitBytes = unit * rowBytes;
  if (unitBytes <= kTiffBandBytes) return uint32_t(kTiffBandBytes / unitBytes * unit);
  return uint32_t(std::max(kYCbCrBlockRows, kPartBytes / rowBytes / kYCbCrBlockRows * kYCbCrBlockRows));
}

}  // namespace

TiffBands::~TiffBands() {
  if (begun_) TIFFRGBAImageEnd(&image_);
  std::free(packed_);
  std::free(bgr_);
}

bool TiffBands::Begin(TIFF* tif, uint32_t width, uint32_t height) {
  char message[1024];
  if (!TIFFRGBAImageBegin(&image_, tif, 1, message)) return false;
  begun_ = true;
  UseOwnCmykConversion(&image_);
  image_.req_orientation = ORIENTATION_TOPLEFT;
  width_ = width;
  height_ = height;
  bottomUp_ = StoredBottomUp(image_.orientation);
  transparency_ = TransparencyOf(tif, image_);
  bgr_ = static_cast<uint8_t*>(std::malloc(3 * size_t(width)));
  if (!bgr_) return false;
  direct_ = ConvertsRowByRow(tif, image_);
  if (!direct_) return BeginRgbaBands(tif);
  rightToLeft_ = StoredRightToLeft(image_.orientation);
  plainRgb_ = image_.photometric == PHOTOMETRIC_RGB && image_.bitspersample == 8 &&
              transparency_ == TiffTransparency::kNone;
  wideGreyAlpha_ = transparency_ != TiffTransparency::kNone && IsGrey(image_.photometric) &&
                   image_.bitspersample == 16 && image_.samplesperpixel >= 2;
  packed_ = static_cast<uint32_t*>(std::malloc(size_t(width) * sizeof(uint32_t)));
  return packed_ && samples_.Begin(tif, height, !bottomUp_);
}

bool TiffBands::BeginRgbaBands(TIFF* tif) {
  const uint32_t rows = RgbaBandRows(TiffRowsPerUnit(tif, height_), uint64_t{width_} * sizeof(uint32_t));
  bandRows_ = std::min(rows, height_);
  const uint64_t bytes = uint64_t{bandRows_} * width_ * sizeof(uint32_t);
  if (bytes <= SIZE_MAX) packed_ = static_cast<uint32_t*>(std::malloc(size_t(bytes)));
  return packed_ != nullptr;
}

const uint8_t* TiffBands::Row(uint32_t y) {
  const uint32_t fileRow = bottomUp_ ? height_ - 1 - y : y;
  if (direct_) return ConvertedRow(fileRow);
  const uint32_t* packed = RgbaRow(fileRow);
  if (!packed) return nullptr;
  PackedToBgr(packed, width_, transparency_, bgr_);
  return bgr_;
}

const uint8_t* TiffBands::ConvertedRow(uint32_t fileRow) {
  const uint8_t* in = samples_.Row(fileRow);
  if (!in) return nullptr;
  if (plainRgb_) {
    const int step = image_.samplesperpixel;
    for (uint8_t *out = bgr_, *end = bgr_ + 3 * size_t(width_); out < end; out += 3, in += step) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  } else {
    image_.put.contig(&image_, packed_, 0, fileRow, width_, 1, 0, 0, const_cast<uint8_t*>(in));
    if (wideGreyAlpha_) TakeWideGreyAlpha(in, image_.samplesperpixel, width_, packed_);
    PackedToBgr(packed_, width_, transparency_, bgr_);
  }
  if (rightToLeft_) ReverseBgr(bgr_, width_);
  return bgr_;
}

bool TiffBands::ReadRgbaBandHolding(uint32_t fileRow) {
  first_ = fileRow / bandRows_ * bandRows_;
  count_ = std::min(bandRows_, height_ - first_);
  image_.row_offset = int(first_);
  image_.col_offset = 0;
  if (TIFFRGBAImageGet(&image_, packed_, width_, count_)) return true;
  count_ = 0;
  return false;
}

const uint32_t* TiffBands::RgbaRow(uint32_t fileRow) {
  if ((count_ == 0 || fileRow < first_ || fileRow >= first_ + count_) && !ReadRgbaBandHolding(fileRow)) return nullptr;
  // Within a band flipped the right way round, the file's last row of the band comes first.
  const uint32_t index = bottomUp_ ? first_ + count_ - 1 - fileRow : fileRow - first_;
  return packed_ + size_t(index) * width_;
}

}  // namespace ravelight
