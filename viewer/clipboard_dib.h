#pragma once
// A picture as the clipboard's device-independent bitmap: a 40-byte header (24 bits, no
// compression, 1000 pixels per metre, no palette) and the rows from the bottom up, blue, green,
// red, each padded to four bytes; four spare bytes end the block.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Cimage.h"

// The block's size in bytes; 0 when the picture holds no pixels.
size_t PackedDibSize(const Cimage& picture);

// Writes the block into memory of PackedDibSize bytes, straight from the picture's rows.
void WritePackedDib(const Cimage& picture, uint8_t* block);

// The block in a vector of its own; empty when the picture holds no pixels.
std::vector<uint8_t> PackedDibOf(const Cimage& picture);
