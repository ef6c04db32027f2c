// The GL textures of the 2D pass: each sprite uploaded once (and dropped when the
// sprite is gone), each distinct label rendered once and kept while it is drawn.
// Labels not drawn for a few seconds are freed, so a running clock does not pile up
// textures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/desktop/text_rasterizer.h"
#include "engine/desktop/ui_painter.h"

namespace fw {

class UiTextureCache final : public UiTextures {
 public:
  explicit UiTextureCache(TextRasterizer& rasterizer) : rasterizer_(rasterizer) {}
  ~UiTextureCache() override;
  UiTextureCache(const UiTextureCache&) = delete;
  UiTextureCache& operator=(const UiTextureCache&) = delete;

  std::optional<TextImage> Text(const TextRequest& request) override;
  uint32_t SpriteTexture(const std::shared_ptr<const Sprite>& sprite) override;
  // An RGBA8 picture of the caller's own (the host overlays' art), uploaded once per key.
  uint32_t Picture(const std::string& key, int width, int height, const uint8_t* rgba);

  // Once per drawn frame, after drawing: frees what has not been used for a while.
  void EndFrame();
  size_t TextCount() const { return texts_.size(); }

 private:
  struct TextEntry {
    uint32_t texture = 0;
    Vector2 size{0, 0};
    uint64_t lastUsed = 0;
  };
  struct SpriteEntry {
    std::weak_ptr<const Sprite> sprite;
    uint32_t texture = 0;
  };

  TextRasterizer& rasterizer_;
  std::unordered_map<std::string, TextEntry> texts_;
  std::unordered_map<const Sprite*, SpriteEntry> sprites_;
  std::unordered_map<std::string, uint32_t> pictures_;
  uint64_t frame_ = 0;
};

// A 2D texture from RGBA8 rows (top row first), linear filtering, clamped edges.
uint32_t UploadTexture(int width, int height, const uint8_t* rgba);
void DeleteTexture(uint32_t texture);

}  // namespace fw
