// What the three loading scenes share: they clear the panels of the previous screen
// from the canvas, show the loading panel and, once its bar is full, open the scene
// that follows (each loading scene says which).
#pragma once

#include "engine/core/component.h"

namespace fareway {

class LoadingSceneBase : public fw::Component {
 protected:
  void Start() override;
  virtual void Next() = 0;
};

}  // namespace fareway
