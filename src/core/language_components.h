// The two halves of every localized element: a text or a picture that carries both
// its Chinese and its English version.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/language_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fw {
class Image;
class Sprite;
class Text;
}  // namespace fw

namespace fareway {

class LanguageTextComponent : public fw::Component {
 public:
  fw::Ref<fw::Text> mText;  // its own object's text when not set
  std::string ChineseText;
  std::string EnglishText;
  std::vector<std::string> TextArr{"对", "不", "加载", "戏", "附件", "范围"};
  std::vector<std::string> TextArr2{"确定", "取消", "加载中", "开始", "配件", "开始射击"};

  void ChangLanguage(Language language);

 protected:
  void OnEnable() override;
};

class LanguageImageComponent : public fw::Component {
 public:
  fw::Ref<fw::Image> mImage;  // its own object's image when not set
  std::shared_ptr<const fw::Sprite> ChineseSprite;
  std::shared_ptr<const fw::Sprite> EnglishSprite;

  void ChangLanguage(Language language);
};

}  // namespace fareway
