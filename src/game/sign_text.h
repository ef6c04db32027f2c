// A sign's words in the world (a Text3D on the same object) in the game's language,
// written when the sign comes into view.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace fareway {

class SignText : public fw::Component {
 public:
  std::string ChineseText;
  std::string EnglishText;

 protected:
  void OnEnable() override;
};

}  // namespace fareway
