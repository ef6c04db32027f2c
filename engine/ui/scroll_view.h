// A viewport onto a larger content rectangle that the pointer drags around. The
// normalized positions say where the view is: vertical 1 shows the top of the
// content, 0 its bottom; horizontal 0 its left edge, 1 its right edge. Clamped
// content never leaves the viewport's edges; elastic content may be dragged past
// them and springs back once let go.
#pragma once

#include <array>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace fw {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this element's own rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;  // seconds the spring-back roughly takes
  Event onValueChanged;

  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);

  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  bool WantsDrag() const override { return true; }

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float position);
  // Moves the content by a distance in canvas units.
  void MoveContent(Vector2 canvasDelta);
  // How far the content must move to sit within the viewport again.
  Vector2 OutOfBounds() const;

  float stored_[2] = {0, 1};  // what was asked for while there is nothing to scroll
  bool dragging_ = false;
};

inline auto FwEnumNames(ScrollMovement) {
  return std::array{std::pair{"Unrestricted", ScrollMovement::Unrestricted},
                    std::pair{"Elastic", ScrollMovement::Elastic}, std::pair{"Clamped", ScrollMovement::Clamped}};
}

}  // namespace fw
