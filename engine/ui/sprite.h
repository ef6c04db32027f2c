// A picture for UI images: decoded RGBA8 pixels (rows top to bottom) that the
// desktop renderer uploads as a texture. Sprites come from resources
// ("Textures/Coin" is assets/Textures/Coin.png or .jpg) or from encoded image bytes
// in memory (host pictures, downloads). Decoding uses SDL_image without starting
// SDL's video, so it works headless and on worker threads.
//
// A decoded sprite is checked in full when it is made, but keeps only its encoded
// bytes until something asks for the pixels: the headless game needs sizes, not
// pictures, and the encoded form is a small part of the decoded one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/resources.h"

namespace fw {

class Log;

class Sprite {
 public:
  Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba, Vector2 pivot = {0.5f, 0.5f});

  // The sprite, or null with an error line naming `name` when the bytes are not an
  // image SDL_image reads, or the image is over 4096 pixels on a side (kMaxImageSide,
  // refused before decoding: host input is bounded). Errors go to `log`, or to the
  // current runtime's log when it is null.
  static std::shared_ptr<Sprite> Decode(std::span<const uint8_t> bytes, std::string_view name,
                                        Vector2 pivot = {0.5f, 0.5f}, Log* log = nullptr);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  Vector2 Pivot() const { return pivot_; }
  // width * height * 4 bytes, R G B A, the first row the top one. Decoded on the
  // first call; safe to call from any thread.
  const std::vector<uint8_t>& Pixels() const;

 private:
  std::string name_;
  int width_;
  int height_;
  Vector2 pivot_;
  mutable std::mutex mutex_;
  mutable std::vector<uint8_t> pixels_;
  mutable std::vector<uint8_t> encoded_;  // until the pixels are first asked for
};

template <>
struct ResourceTraits<Sprite> {
  static constexpr std::array<std::string_view, 3> extensions{".png", ".jpg", ".jpeg"};
  static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, std::string_view path, Log& log);
};

}  // namespace fw
