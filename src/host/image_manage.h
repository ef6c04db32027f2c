// Labels the ten prop pictures of the operation slots: each entry of `dirs` is
// "N-name", and its name goes to the text of the same place; each picture of
// `imageList` goes to the image of the same place. Lists of different lengths stop
// at the shorter one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fw {
class Image;
class Sprite;
class Text;
}  // namespace fw

namespace fareway {

class ImageManage : public fw::Component {
 public:
  std::vector<std::shared_ptr<const fw::Sprite>> imageList;
  std::vector<fw::Ref<fw::Image>> images;
  std::vector<fw::Ref<fw::Text>> texts;
  std::vector<std::string> dirs;

  void LoadAllPic();
  // The whole file; nothing, after an error line, when it cannot be read.
  static std::optional<std::vector<uint8_t>> getImageByte(const std::string& imagePath);

 protected:
  void Start() override;
};

}  // namespace fareway
