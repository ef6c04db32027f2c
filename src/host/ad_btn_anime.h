// Swings an ad button back and forth without end, on real time so that it keeps
// drawing the eye while the game is paused.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class AdBtnAnime : public fw::Component {
 public:
  float fadeTime = 0.5f;  // seconds of one swing

 protected:
  void Start() override;
};

}  // namespace fareway
