// Construction, copying and release of a picture.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Cimage.h"
#include "gif_decoder.h"
#include "picture_buffer.h"

namespace {

// Geometry, scale, file facts and a deep copy of the pixels. A copy that cannot get its memory
// is marked as a failed load, so nobody takes it for a picture.
void CopyPicture(const Cimage& from, Cimage& to) {
  // The geometry is copied even when the source has no pixels.
  to.m_scaleNum = from.m_scaleNum;
  to.m_scaleDen = from.m_scaleDen;
  to.m_height = from.m_height;
  to.m_width = from.m_width;
  to.m_stride = from.m_stride;
  to.m_origWidth = from.m_origWidth;
  to.m_origHeight = from.m_origHeight;
  to.m_fileSize = from.m_fileSize;
  to.m_components = from.m_components;
  if (!from.m_pixels) return;
  if (!ravelight::AttachNewPixels(to, from.m_width, from.m_height)) {
    to.m_loadError = 1;
    return;
  }
  // Copies to.m_stride × to.m_height bytes: for example, a stride of 3000 and a height of 2000
  // copy 6,000,000 bytes.
  std::memcpy(to.m_pixels, from.m_pixels, size_t(to.m_stride) * size_t(to.m_height));
}

}  // namespace

Cimage::Cimage()
    : m_origHeight(0), m_origWidth(0), m_height(0), m_width(0), m_stride(0), m_components(0),
      m_valid(0), m_loadError(0), m_saveError(0), m_animated(0), m_displayDithered(0),
      m_unknownExt(0), m_scaleNum(1), m_scaleDen(1), m_frameDelay(0), m_fileSize(0),
      m_hasOrigQuant(0), m_chromaQuant(), m_lumaQuant(), m_bgR(255), m_bgG(255), m_bgB(255),
      m_pixels(nullptr), m_dispBits(nullptr), m_bmi(nullptr), m_gif(nullptr), m_frameBuf(nullptr),
      m_exif(nullptr), m_exifSize(0) {
  // The shared colour-conversion tables are filled on the first construction only, guarded by
  // initstatus.
  if (!initstatus) S_Init_Tables();
}

// Delegating first gives every field its default. A null source leaves an empty picture.
// Animation, EXIF data and the display copy are not carried over.
Cimage::Cimage(const Cimage* other) : Cimage() {
  if (!other) return;
  m_loadError = other->m_loadError;
  m_valid = other->m_valid;
  m_saveError = other->m_saveError;
  m_unknownExt = other->m_unknownExt;
  CopyPicture(*other, *this);
  MakeBMIstruct();
}

Cimage::Cimage(const Cimage& other) : Cimage(&other) {}

Cimage::~Cimage() { DeleteImage(); }

Cimage& Cimage::operator=(const Cimage& other) {
  // Without this guard, DeleteImage would free the pixels before they are copied from.
  if (&other == this) return *this;
  // Releases this picture's buffers and resets its flags. The flags are then taken from the
  // source, along with its quantisation tables below.
  DeleteImage();
  m_loadError = other.m_loadError;
  m_valid = other.m_valid;
  m_unknownExt = other.m_unknownExt;
  m_saveError = other.m_saveError;
  CopyPicture(other, *this);
  m_hasOrigQuant = other.m_hasOrigQuant;
  std::memcpy(m_lumaQuant, other.m_lumaQuant, sizeof m_lumaQuant);
  std::memcpy(m_chromaQuant, other.m_chromaQuant, sizeof m_chromaQuant);
  if (m_pixels) MakeBMIstruct();
  return *this;
}

// Every field is exchanged, pointers included, so each buffer's ownership moves with it. A field
// added to the class must be added here too, or it stays behind with the other picture.
void Cimage::Swap(Cimage& other) {
  using std::swap;
  swap(m_origHeight, other.m_origHeight);
  swap(m_origWidth, other.m_origWidth);
  swap(m_height, other.m_height);
  swap(m_width, other.m_width);
  swap(m_stride, other.m_stride);
  swap(m_components, other.m_components);
  swap(m_valid, other.m_valid);
  swap(m_loadError, other.m_loadError);
  swap(m_saveError, other.m_saveError);
  swap(m_animated, other.m_animated);
  swap(m_displayDithered, other.m_displayDithered);
  swap(m_unknownExt, other.m_unknownExt);
  swap(m_scaleNum, other.m_scaleNum);
  swap(m_scaleDen, other.m_scaleDen);
  swap(m_frameDelay, other.m_frameDelay);
  swap(m_fileSize, other.m_fileSize);
  swap(m_hasOrigQuant, other.m_hasOrigQuant);
  swap(m_chromaQuant, other.m_chromaQuant);
  swap(m_lumaQuant, other.m_lumaQuant);
  swap(m_bgR, other.m_bgR);
  swap(m_bgG, other.m_bgG);
  swap(m_bgB, other.m_bgB);
  swap(m_pixels, other.m_pixels);
  swap(m_dispBits, other.m_dispBits);
  swap(m_bmi, other.m_bmi);
  swap(m_gif, other.m_gif);
  swap(m_frameBuf, other.m_frameBuf);
  swap(m_exif, other.m_exif);
  swap(m_exifSize, other.m_exifSize);
}


// Each pointer is nulled after release, so a second call frees nothing. The geometry, m_saveError
// and m_unknownExt are left as they are.
void Cimage::DeleteImage() {
  std::free(m_pixels);
  m_pixels = nullptr;
  std::free(m_frameBuf);
  m_frameBuf = nullptr;
  delete m_gif;
  m_gif = nullptr;
  std::free(m_bmi);
  m_bmi = nullptr;
  EXIFDeleteBuffer();
  ravelight::DropDisplayCopy(*this);
  m_valid = 0;
  m_loadError = 0;
  m_displayDithered = 0;
  m_frameDelay = 0;
  m_animated = 0;
  m_hasOrigQuant = 0;
}

// Drops only the animation state and the display copy; the pixels stay.
void Cimage::NoAnimation() {
  std::free(m_frameBuf);
  m_frameBuf = nullptr;
  delete m_gif;
  m_gif = nullptr;
  m_animated = 0;
  m_frameDelay = 0;
  ravelight::DropDisplayCopy(*this);
}
