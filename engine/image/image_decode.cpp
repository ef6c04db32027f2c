/*
 * Turns PNG or JPEG bytes into tightly packed RGBA pixels, optionally shrunk, or into an error
 * text. DecodeRgba checks the signature, then the size stated in the header, and only then lets
 * SDL_image decode; the decoded size is checked again because the header scan may find nothing.
 * Covering picks the output size and ScaleDown averages the pixels into it. Each exit after
 * decoding has to free the surface it holds.
 */
#include "engine/image/image_decode.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>

namespace fw {

namespace {

struct Dimensions {
  uint64_t width, height;
};

uint32_t BigEndian16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Reads the size from a PNG or JPEG header, so that an oversized picture is refused
// before its pixels are ever allocated. Other formats are checked after decoding.
std::optional<Dimensions> PeekDimensions(std::span<const uint8_t> b) {
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 8-byte signature is followed by a 4-byte chunk length and the chunk name, which puts width
  // at offset 16 and height at 20.
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0)
    return Dimensions{BigEndian32(b.data() + 16), BigEndian32(b.data() + 20)};
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    size_t i = 2;
    while (i + 3 < b.size()) {
      if (b[i] != 0xFF) return std::nullopt;
      const uint8_t marker = b[i + 1];
      if (marker == 0xFF) {  // fill byte
        ++i;
        continue;
      }
      if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {  // no length
        i += 2;
        continue;
      }
      const size_t length = BigEndian16(b.data() + i + 2);
      // These markers carry the frame size, except C4, C8 and CC, which lie in the same range but
      // are not frame headers.
      const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (startOfFrame) {
        if (i + 9 > b.size()) return std::nullopt;
        // After the marker come two length bytes and one precision byte, then the height before
        // the width.
        return Dimensions{BigEndian16(b.data() + i + 7), BigEndian16(b.data() + i + 5)};
      }
      // The length counts its own two bytes but not the marker. Even a length of 0 moves forward
      // by 2, so the loop ends.
      i += 2 + length;
    }
  }
  return std::nullopt;
}

bool Exceeds(uint64_t w, uint64_t h) { return w > kMaxImageSide || h > kMaxImageSide; }

DecodedImage TooLarge(std::string_view name, uint64_t w, uint64_t h) {
  return DecodedImage{{}, 0, 0,
                      fmt::format("Sprite '{}': {}x{} image is larger than {}x{}; refused", name, w, h, kMaxImageSide,
                                  kMaxImageSide),
                      /*tooLarge=*/true};
}

// The smallest size of the picture's shape that still covers `cover`; the picture's
// own size when it is no larger than that.
Dimensions Covering(uint64_t w, uint64_t h, CoverSize cover) {
  if (cover.width <= 0 || cover.height <= 0) return {w, h};
  const uint64_t cw = static_cast<uint64_t>(cover.width), ch = static_cast<uint64_t>(cover.height);
  // Compares the two scale factors by cross-multiplying, which avoids fractions, and rounds the
  // other side up so it still covers. A 1000x500 picture covering 100x100 has 50000 < 100000, so
  // the height decides and the result is 200x100.
  const Dimensions scaled = cw * h >= ch * w ? Dimensions{cw, (h * cw + w - 1) / w}   // the width decides
                                             : Dimensions{(w * ch + h - 1) / h, ch};  // the height decides
  // Both sides must shrink. ScaleDown depends on this: with fewer output than source pixels, each
  // block holds at least one source pixel and count is never 0.
  return scaled.width < w && scaled.height < h ? scaled : Dimensions{w, h};
}

// Each output pixel is the average of the source pixels under it, their colours
// weighted by alpha so that transparent pixels leave no dark fringe.
void ScaleDown(const uint8_t* src, uint64_t pitch, Dimensions from, Dimensions to, uint8_t* out) {
  for (uint64_t oy = 0; oy < to.height; ++oy) {
    // Each block starts where the previous one ends, so no source row is skipped or used twice: 5
    // rows into 2 gives rows 0-1 and 2-4.
    const uint64_t y0 = oy * from.height / to.height, y1 = (oy + 1) * from.height / to.height;
    for (uint64_t ox = 0; ox < to.width; ++ox) {
      const uint64_t x0 = ox * from.width / to.width, x1 = (ox + 1) * from.width / to.width;
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (uint64_t y = y0; y < y1; ++y) {
        for (const uint8_t* p = src + y * pitch + x0 * 4; p < src + y * pitch + x1 * 4; p += 4) {
          r += uint64_t(p[0]) * p[3];
          g += uint64_t(p[1]) * p[3];
          b += uint64_t(p[2]) * p[3];
          a += p[3];
        }
      }
      const uint64_t count = (x1 - x0) * (y1 - y0);
      uint8_t* o = out + (oy * to.width + ox) * 4;
      // Divides by the summed alpha, with half added for rounding. An opaque pixel with red 200
      // beside a fully transparent one keeps red 200 and gets alpha 128. A block with no alpha at
      // all becomes 0 and avoids dividing by zero.
      o[0] = a ? static_cast<uint8_t>((r + a / 2) / a) : 0;
      o[1] = a ? static_cast<uint8_t>((g + a / 2) / a) : 0;
      o[2] = a ? static_cast<uint8_t>((b + a / 2) / a) : 0;
      o[3] = static_cast<uint8_t>((a + count / 2) / count);
    }
  }
}

void InitImageDecoders() {
  // Runs the library setup once, even when several threads decode their first picture together.
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

DecodedImage DecodeRgba(std::span<const uint8_t> bytes, std::string_view name, bool keepPixels, CoverSize cover) {
  auto error = [&](std::string text) { return DecodedImage{{}, 0, 0, std::move(text), false}; };
  if (bytes.empty()) return error(fmt::format("Sprite '{}': cannot be decoded: no image data", name));
  // Only the two formats the game ships and the host sends; the image library's other
  // readers trust their headers too far (zero widths, terabyte allocations).
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0;
  const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  if (!png && !jpeg) return error(fmt::format("Sprite '{}': cannot be decoded: not a PNG or JPEG image", name));
  if (auto dims = PeekDimensions(bytes); dims && Exceeds(dims->width, dims->height))
    return TooLarge(name, dims->width, dims->height);

  // SDL takes the size as an int, so the cast below needs this limit.
  if (bytes.size() > static_cast<size_t>(INT32_MAX))
    return error(fmt::format("Sprite '{}': cannot be decoded: {} bytes is too much data", name, bytes.size()));
  InitImageDecoders();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // With freesrc set, SDL_image closes the reader on failure too, so no path here has to.
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, /*freesrc=*/1, png ? "PNG" : "JPG") : nullptr;
  if (!decoded) return error(fmt::format("Sprite '{}': cannot be decoded: {}", name, IMG_GetError()));
  const uint64_t w = static_cast<uint64_t>(decoded->w), h = static_cast<uint64_t>(decoded->h);
  if (w == 0 || h == 0) {
    SDL_FreeSurface(decoded);
    return error(fmt::format("Sprite '{}': cannot be decoded: the image is empty ({}x{})", name, w, h));
  }
  if (Exceeds(w, h)) {
    SDL_FreeSurface(decoded);
    return TooLarge(name, w, h);
  }
  const Dimensions size = Covering(w, h, cover);
  DecodedImage out{{}, static_cast<int>(size.width), static_cast<int>(size.height), {}, false};
  // The caller still gets the size after scaling, with pixels left empty.
  if (!keepPixels) {
    SDL_FreeSurface(decoded);
    return out;
  }
  SDL_Surface* rgba = decoded;
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which ScaleDown and the
  // row copy rely on.
  if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion makes a new surface, so the decoded one is released whether or not that
    // succeeded.
    SDL_FreeSurface(decoded);
    if (!rgba) return error(fmt::format("Sprite '{}': cannot be converted to RGBA: {}", name, SDL_GetError()));
  }
  out.pixels.resize(size.width * size.height * 4);
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  const auto pitch = static_cast<uint64_t>(rgba->pitch);
  // Copied row by row because the surface's pitch may be larger than w * 4, while the output has
  // no gaps.
  if (size.width == w && size.height == h) {
    for (uint64_t row = 0; row < h; ++row) std::memcpy(out.pixels.data() + row * w * 4, src + row * pitch, w * 4);
  } else {
    ScaleDown(src, pitch, {w, h}, size, out.pixels.data());
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace fw
