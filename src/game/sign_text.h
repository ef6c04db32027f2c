// Words in the world in the game's language: a sign's Text3D on the same object,
// written when the sign comes into view (SignText), and the scene's mission brief,
// swapped for its Chinese version before the typing starts (BriefText).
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

class BriefText : public fw::Component {
 public:
  std::string ChineseText;  // the English is the brief the scene gives the typing board

 protected:
  void Awake() override;
};

}  // namespace fareway
