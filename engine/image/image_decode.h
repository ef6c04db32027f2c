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

// Pictures wider or taller than this are refused; a phone's screenshot or background
// is well inside it.
inline constexpr int kMaxImageSide = 4096;

// The smallest picture a decode has to cover; a side of 0 asks for the picture as it is.
struct CoverSize {
  int width = 0, height = 0;
};

struct DecodedImage {
  std::vector<uint8_t> pixels;  // RGBA rows, top first; empty unless asked for
  int width = 0, height = 0;
  std::string error;      // empty when the picture is good; names the picture
  bool tooLarge = false;  // refused for its size alone (a good picture, too big)
};

// Checks and decodes the whole picture; the pixels are kept only when asked for.
// Pictures over kMaxImageSide on a side are refused. A picture larger than it needs
// to be to cover `cover` is scaled down, keeping its shape, to the smallest size that
// still covers it; width and height are then the scaled ones.
DecodedImage DecodeRgba(std::span<const uint8_t> bytes, std::string_view name, bool keepPixels,
                        CoverSize cover = {});

}  // namespace fw
