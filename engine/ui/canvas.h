// The root of a UI tree, drawn over the 3D view (screen overlay). Its rectangle is
// the screen, measured in canvas units: pixels divided by the scale factor of a
// CanvasScaler on the same object (1 without one).
//
// Canvases are drawn, and hit by the pointer, in order of sortOrder, then of
// creation; within a canvas the last child is on top. A canvas below another
// canvas is just an element of the outer one. Like any root, a canvas object can be
// kept across scene loads (KeepAcrossLoads).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fw {

class RectTransform;

class Canvas : public Component {
 public:
  int sortOrder = 0;

  float ScaleFactor() const;
  // The canvas rectangle's size in canvas units.
  Vector2 Size() const;
  RectTransform* GetRectTransform() const;
  bool IsRootCanvas() const;
  // Grows with each canvas woken in this runtime: the tie-breaker for equal sort orders.
  uint64_t CreationIndex() const { return creationIndex_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  uint64_t creationIndex_ = 0;
};

}  // namespace fw
