// What a UI element shows: a colour (with alpha) and whether the pointer can hit it.
// Image and Text derive from it. An element with alpha 0 still takes taps when it is
// a raycast target (an invisible hit area).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fw {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  ~Graphic() override = 0;

  void SetAlpha(float alpha) { color.a = alpha; }
  // A control's state colour (a button's tint) on top of `color`; the renderer draws
  // DisplayColor. The element's own alpha is color.a alone.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  Color DisplayColor() const { return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}; }

  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;

 private:
  Color tint_ = Color::White();
};

}  // namespace fw
