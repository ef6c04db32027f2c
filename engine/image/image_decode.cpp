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
      const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (startOfFrame) {
        if (i + 9 > b.size()) return std::nullopt;
        return Dimensions{BigEndian16(b.data() + i + 7), BigEndian16(b.data() + i + 5)};
      }
      i += 2 + length;
    }
  }
  return std::nullopt;
}

// w * h * 4 > limit, without overflowing for absurd header values.
bool Exceeds(uint64_t w, uint64_t h, uint64_t limit) { return w != 0 && h > limit / 4 / w; }

std::string TooLarge(std::string_view name, uint64_t w, uint64_t h, uint64_t limit) {
  return fmt::format("Sprite '{}': {}x{} image is {:.1f} MiB of pixels, over the {} MiB limit; refused", name, w,
                     h, static_cast<double>(w) * static_cast<double>(h) * 4.0 / (1024.0 * 1024.0), limit / (1024 * 1024));
}

void InitImageDecoders() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

DecodedImage DecodeRgba(std::span<const uint8_t> bytes, std::string_view name, bool keepPixels,
                        uint64_t maxPixelBytes) {
  auto error = [&](std::string text) { return DecodedImage{{}, 0, 0, std::move(text)}; };
  if (bytes.empty()) return error(fmt::format("Sprite '{}': cannot be decoded: no image data", name));
  // Only the two formats the game ships and the host sends; the image library's other
  // readers trust their headers too far (zero widths, terabyte allocations).
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const bool png = bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0;
  const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  if (!png && !jpeg) return error(fmt::format("Sprite '{}': cannot be decoded: not a PNG or JPEG image", name));
  if (auto dims = PeekDimensions(bytes); dims && Exceeds(dims->width, dims->height, maxPixelBytes))
    return error(TooLarge(name, dims->width, dims->height, maxPixelBytes));

  if (bytes.size() > static_cast<size_t>(INT32_MAX))
    return error(fmt::format("Sprite '{}': cannot be decoded: {} bytes is too much data", name, bytes.size()));
  InitImageDecoders();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, /*freesrc=*/1, png ? "PNG" : "JPG") : nullptr;
  if (!decoded) return error(fmt::format("Sprite '{}': cannot be decoded: {}", name, IMG_GetError()));
  const uint64_t w = static_cast<uint64_t>(decoded->w), h = static_cast<uint64_t>(decoded->h);
  if (w == 0 || h == 0) {
    SDL_FreeSurface(decoded);
    return error(fmt::format("Sprite '{}': cannot be decoded: the image is empty ({}x{})", name, w, h));
  }
  if (Exceeds(w, h, maxPixelBytes)) {
    SDL_FreeSurface(decoded);
    return error(TooLarge(name, w, h, maxPixelBytes));
  }
  DecodedImage out{{}, static_cast<int>(w), static_cast<int>(h), {}};
  if (!keepPixels) {
    SDL_FreeSurface(decoded);
    return out;
  }
  SDL_Surface* rgba = decoded;
  if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return error(fmt::format("Sprite '{}': cannot be converted to RGBA: {}", name, SDL_GetError()));
  }
  out.pixels.resize(w * h * 4);
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (uint64_t row = 0; row < h; ++row)
    std::memcpy(out.pixels.data() + row * w * 4, src + row * static_cast<uint64_t>(rgba->pitch), w * 4);
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}


}  // namespace fw
