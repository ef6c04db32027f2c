// Shrinks a UI element (uniformly, about its pivot) when its rectangle would not fit
// inside its parent's with `margin` canvas units to spare on each side: a dialog
// card laid out for a 16:9 screen stays whole on a 4:3 one. It never grows an
// element; where the element fits, its scale is left as it is.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fw {

class FitInParent : public Component {
 public:
  float margin = 16;

  // The scale that fits `size` inside `room` with the margin: at most 1.
  static float FitScale(Vector2 size, Vector2 room, float margin);

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  bool shrunk_ = false;  // the scale is ours to put back once the element fits again
};

}  // namespace fw
