#pragma once
// Transparency is blended over white when a picture loads. Many pictures keep their shape in the
// alpha alone, over colour channels of one flat colour: without alpha they would show as that
// colour. Blended over white they show as on a page. An opaque sample keeps its value exactly.
#include <cstdint>

namespace ravelight {

// Colour already multiplied by its alpha (associated alpha). A colour above its alpha, which only
// a broken file holds, shows as white.
inline uint8_t PremultipliedOverWhite(uint8_t colour, uint8_t alpha) {
  const unsigned blended = unsigned(colour) + 255u - alpha;
  return uint8_t(blended > 255 ? 255 : blended);
}

// Colour not multiplied by its alpha, multiplied here with rounding, as libtiff's RGBA reader
// multiplies it.
inline uint8_t OverWhite(uint8_t colour, uint8_t alpha) {
  return PremultipliedOverWhite(uint8_t((unsigned(colour) * alpha + 127) / 255), alpha);
}

}  // namespace ravelight
