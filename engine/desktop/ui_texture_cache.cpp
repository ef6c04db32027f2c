/*
 * Keeps GL textures in three maps and hands out their ids: labels keyed by text and render
 * settings, sprites by address, pictures by a caller's string. A miss uploads and stores the
 * texture, a hit returns the stored id. EndFrame advances the frame counter that Text stamps into
 * label entries, then frees stale labels and the textures of dead sprites, while pictures stay
 * until the destructor. Uploads and deletions are direct GL calls, so they need a current context.
 */
#include "engine/desktop/ui_texture_cache.h"

#include <epoxy/gl.h>

#include <fmt/format.h>

#include "engine/ui/sprite.h"

namespace fw {

namespace {

constexpr uint64_t kKeepFrames = 240;  // labels unused this many frames are freed

// The text goes last because it may itself contain '|', while the fields before it are numbers and
// flags that cannot. Settings without effect are written as 0, so two labels that differ only in
// an unused box share one texture.
std::string KeyOf(const TextRequest& r) {
  return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", r.pixelSize, r.lineSpacing, r.wrapWidth,
                     static_cast<int>(r.align), r.bestFit, r.bestFit ? r.minPixelSize : 0,
                     r.bestFit ? r.maxPixelSize : 0, r.bestFit || r.truncate ? r.box.x : 0,
                     r.bestFit || r.truncate ? r.box.y : 0, r.truncate, r.shadow, r.text);
}

}  // namespace

uint32_t UploadTexture(int width, int height, const uint8_t* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // No mipmaps are uploaded, and GL's default minifying filter would need them, so this must be
  // set for the texture to be usable.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

void DeleteTexture(uint32_t texture) {
  if (texture) glDeleteTextures(1, &texture);
}

UiTextureCache::~UiTextureCache() {
  for (auto& [key, e] : texts_) DeleteTexture(e.texture);
  for (auto& [key, e] : sprites_) DeleteTexture(e.texture);
  for (auto& [key, t] : pictures_) DeleteTexture(t);
}

std::optional<TextImage> UiTextureCache::Text(const TextRequest& request) {
  if (!rasterizer_.IsOpen()) return std::nullopt;
  const std::string key = KeyOf(request);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    if (!it->second.texture) return std::nullopt;
    return TextImage{it->second.texture, it->second.size};
  }
  // A failed render is stored too, with texture 0, so it is not tried again on each frame the
  // label is asked for.
  TextEntry entry;
  entry.lastUsed = frame_;
  if (auto pixels = rasterizer_.Render(request)) {
    entry.texture = UploadTexture(pixels->width, pixels->height, pixels->rgba.data());
    entry.size = {static_cast<float>(pixels->width), static_cast<float>(pixels->height)};
  }
  texts_.emplace(key, entry);
  if (!entry.texture) return std::nullopt;
  return TextImage{entry.texture, entry.size};
}

uint32_t UiTextureCache::SpriteTexture(const std::shared_ptr<const Sprite>& sprite) {
  if (!sprite || sprite->Width() <= 0 || sprite->Height() <= 0) return 0;
  auto it = sprites_.find(sprite.get());
  // A new sprite at the address of one that is gone gets its own upload.
  if (it != sprites_.end() && it->second.sprite.expired()) {
    DeleteTexture(it->second.texture);
    sprites_.erase(it);
    it = sprites_.end();
  }
  if (it != sprites_.end()) return it->second.texture;
  const uint32_t texture = UploadTexture(sprite->Width(), sprite->Height(), sprite->Pixels().data());
  sprites_.emplace(sprite.get(), SpriteEntry{sprite, texture});
  return texture;
}

// Only the key decides a hit: a later call with the same key gets the first texture, whatever its
// size and pixels.
uint32_t UiTextureCache::Picture(const std::string& key, int width, int height, const uint8_t* rgba) {
  if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
  const uint32_t texture = UploadTexture(width, height, rgba);
  pictures_.emplace(key, texture);
  return texture;
}

void UiTextureCache::EndFrame() {
  ++frame_;
  std::erase_if(texts_, [this](auto& kv) {
    // A label last used in frame 10 survives while the counter is at most 250 and is freed when it
    // reaches 251.
    if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
    DeleteTexture(kv.second.texture);
    return true;
  });
  std::erase_if(sprites_, [](auto& kv) {
    if (!kv.second.sprite.expired()) return false;
    DeleteTexture(kv.second.texture);
    return true;
  });
}

}  // namespace fw
