// Text placed in the 3D world (a sign above a stop, a mission brief on a board),
// drawn by the 3D view at its object's transform; it belongs to no canvas.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace fw {

class Text3D : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float characterSize = 1;  // world units per line at fontSize
  int fontSize = 32;
  TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text sits at the object
  float lineSpacing = 1;

  void SetText(std::string value) { text = std::move(value); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t drawSlot_ = -1;  // in the draw lists (engine/render/draw_lists.h)
};

}  // namespace fw
