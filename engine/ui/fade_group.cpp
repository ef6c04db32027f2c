/*
 * Walks from an object up through its parents, folding each enabled group it meets into one Effect
 * that starts out opaque, interactable and hittable.
 */
#include "engine/ui/fade_group.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"

namespace fw {

void FadeGroup::SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

FadeGroup::Effect FadeGroup::EffectOn(const GameObject* object) {
  Effect effect;
  for (const GameObject* o = object; o; o = o->Parent()) {
    bool stop = false;
    for (const FadeGroup* g : o->GetComponents<FadeGroup>()) {
      if (!g->Enabled()) continue;
      effect.alpha *= g->alpha_;
      if (!g->interactable && effect.interactable) {
        effect.interactable = false;
        // Set only on the first switch to false, so the nearest group stays recorded when farther
        // ones lock too.
        effect.lockedBy = g;
      }
      if (!g->blocksRaycasts && effect.blocksRaycasts) {
        effect.blocksRaycasts = false;
        effect.passedBy = g;
      }
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the object's whole list, so its other groups still count; parents do not: 0.5
    // here under 0.8 gives 0.5, not 0.4.
    if (stop) break;
  }
  return effect;
}

FW_REGISTER_COMPONENT(FadeGroup, Component) {
  t.Setter("alpha", &FadeGroup::SetAlpha, &FadeGroup::Alpha)
      .Field("interactable", &FadeGroup::interactable)
      .Field("blocksRaycasts", &FadeGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &FadeGroup::ignoreParentGroups);
}

}  // namespace fw
