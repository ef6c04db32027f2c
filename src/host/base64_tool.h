// Pictures from Base64 text, for hosts and tools that hand the game an encoded image.
#pragma once

#include <memory>
#include <string>

namespace fw {
class Sprite;
}

namespace fareway {

class Base64Tool {
 public:
  // The picture (PNG, JPEG or another format the image loader reads) at its own
  // size, pivot at the centre; width and height are the caller's guess and only a
  // guess: nothing is made from them. Null with "转换失败!" when the text is not
  // Base64 or holds no bytes, or with the loader's error line when the bytes are no
  // picture.
  static std::shared_ptr<const fw::Sprite> Base64ToSprite(const std::string& base64Str, int width, int height);
};

}  // namespace fareway
