// PNG and JPEG pictures decoded to RGBA through SDL_image. Only the two formats the
// game ships and the host sends: the image library's other readers trust their
// headers too far. The size is read from the header first, so an oversized picture
// is refused before its pixels are ever allocated.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct DecodedImage {
  std::vector<uint8_t> pixels;  // RGBA rows, top first; empty unless asked for
  int width = 0, height = 0;
  std::string error;  // empty when the picture is good; names the picture
};

// Checks and decodes the whole picture; the pixels are kept only when asked for.
// Pictures of more than maxPixelBytes of RGBA are refused.
DecodedImage DecodeRgba(std::span<const uint8_t> bytes, std::string_view name, bool keepPixels,
                        uint64_t maxPixelBytes);

}  // namespace fw
