#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vortan {

// The smallest LZW minimum code size for a colour table of `colours` entries (2 to 8).
int GifMinCodeSize(int colours);

// The image data of one GIF image: the LZW minimum code size byte, the variable-width
// LZW codes of `count` colour indices (each below 2^minCodeSize) cut into sub-blocks of
// up to 255 bytes, and the block terminator. Appended to out.
void AppendGifImageData(const std::uint8_t* indices, std::size_t count, int minCodeSize, std::string& out);

}  // namespace vortan
