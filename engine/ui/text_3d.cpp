/*
 * Keeps the text in the shared draw list for texts while the component is enabled; joining and
 * leaving pass the same drawSlot_, so the two calls must stay paired.
 */
#include "engine/ui/text_3d.h"

#include "engine/render/draw_lists.h"
#include "engine/scene/reflect.h"

namespace fw {

void Text3D::OnEnable() { JoinDrawList(DrawLists::kTexts, this, drawSlot_); }
void Text3D::OnDisable() { LeaveDrawList(DrawLists::kTexts, this, drawSlot_); }

FW_REGISTER_COMPONENT(Text3D, Component) {
  t.Field("text", &Text3D::text)
      .Field("color", &Text3D::color)
      .Field("characterSize", &Text3D::characterSize)
      .Field("fontSize", &Text3D::fontSize)
      .Field("anchor", &Text3D::anchor)
      .Field("lineSpacing", &Text3D::lineSpacing);
}

}  // namespace fw
