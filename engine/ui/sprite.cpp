/*
 * Builds sprites from encoded images and decodes their pixels on demand. Load reads a file and
 * passes the bytes to Decode, which checks them and keeps the size and the encoded form. Pixels
 * decodes again under the mutex when first asked.
 */
#include "engine/ui/sprite.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/image/image_decode.h"

namespace fw {


Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba, Vector2 pivot)
    : name_(std::move(name)), width_(width), height_(height), pivot_(pivot), pixels_(std::move(rgba)) {}

std::shared_ptr<Sprite> Sprite::Decode(std::span<const uint8_t> bytes, std::string_view name, Vector2 pivot,
                                       Log* log) {
  DecodedImage decoded = DecodeRgba(bytes, name, /*keepPixels=*/false);
  if (!decoded.error.empty()) {
    if (log) {
      log->Error(decoded.error);
    } else {
      LogError(decoded.error);
    }
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(std::string(name), decoded.width, decoded.height,
                                         std::vector<uint8_t>{}, pivot);
  sprite->encoded_.assign(bytes.begin(), bytes.end());
  return sprite;
}

const std::vector<uint8_t>& Sprite::Pixels() const {
  std::lock_guard lock(mutex_);
  // Bytes in encoded_ mean the pixels are still to be decoded. A sprite constructed from RGBA data
  // has none and skips this.
  if (!encoded_.empty()) {
    // The same bytes decoded once already; should the second pass fail all the same,
    // the picture is drawn transparent rather than read out of bounds.
    DecodedImage decoded = DecodeRgba(encoded_, name_, /*keepPixels=*/true);
    // The cast makes the size product a size_t rather than an int; a 2x3 sprite falls back to 24
    // zero bytes.
    pixels_ = decoded.error.empty() ? std::move(decoded.pixels)
                                    : std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4, 0);
    encoded_ = {};
  }
  // pixels_ is not assigned again after that, so the reference outlasts the lock and holds while
  // the sprite lives.
  return pixels_;
}

std::shared_ptr<Sprite> ResourceTraits<Sprite>::Load(const std::filesystem::path& file, std::string_view path,
                                                     Log& log) {
  const std::string name = std::string(path) + file.extension().string();
  // Text mode would alter line-ending bytes on Windows and corrupt the image.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.Error(fmt::format("Sprite '{}': cannot be read", name));
    return nullptr;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Sprite::Decode(bytes, name, {0.5f, 0.5f}, &log);
}

}  // namespace fw
