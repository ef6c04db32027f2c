/*
 * Picks the Image's alpha anew on each late update from the current siblings, so a dialog opening
 * or closing beneath needs no message to this one.
 */
#include "engine/ui/modal_shade.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/image.h"

namespace fw {

bool ModalShade::OverAnotherDialog() const {
  const GameObject* self = GetGameObject();
  const GameObject* parent = self->Parent();
  if (!parent) return false;
  for (const auto& sibling : parent->Children()) {
    // Children are walked in order, so reaching this object means no earlier one qualified; later
    // siblings do not count.
    if (sibling.get() == self) return false;
    if (!sibling->ActiveInHierarchy()) continue;
    for (const ModalShade* shade : sibling->GetComponents<ModalShade>())
      if (shade->Enabled()) return true;
  }
  return false;
}

void ModalShade::Apply() {
  if (Image* image = GetGameObject()->GetComponent<Image>()) image->SetAlpha(OverAnotherDialog() ? stackedAlpha : alpha);
}

FW_REGISTER_COMPONENT(ModalShade, Component) {
  t.Field("alpha", &ModalShade::alpha).Field("stackedAlpha", &ModalShade::stackedAlpha);
}

}  // namespace fw
