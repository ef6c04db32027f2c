/*
 * Decodes Base64 text, capped at kMaxHostPictureBytes, and lets the sprite decoder take format and
 * size from the bytes.
 */
#include "host/base64_tool.h"

#include "engine/core/log.h"
#include "engine/image/base64.h"
#include "engine/ui/sprite.h"
#include "host/host_pictures.h"

namespace fareway {

std::shared_ptr<const fw::Sprite> Base64Tool::Base64ToSprite(const std::string& base64Str, int /*width*/,
                                                             int /*height*/) {
  const auto bytes = fw::DecodeBase64(base64Str, kMaxHostPictureBytes);
  // An empty result counts as a failure too, so the decoder is not handed an empty buffer.
  if (!bytes || bytes->empty()) {
    fw::LogInfo("转换失败!");
    return nullptr;
  }
  return fw::Sprite::Decode(*bytes, "Base64Tool", {0.5f, 0.5f});
}

}  // namespace fareway
