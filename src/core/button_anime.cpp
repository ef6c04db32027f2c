/*
 * Tweens a control between its resting scale, read in Awake, and an enlarged one.
 */
#include "core/button_anime.h"

#include "engine/scene/reflect.h"
#include "engine/tween/tweens.h"

namespace fareway {

void ButtonAnime::Awake() { BaseScale = GetTransform()->LocalScale(); }

// Computed from BaseScale, not the current scale, so hover followed by press stays at 1.15 times
// and does not compound.
void ButtonAnime::Grow() { ScaleTo(BaseScale * Rate); }

void ButtonAnime::Shrink() { ScaleTo(BaseScale); }

void ButtonAnime::ScaleTo(fw::Vector3 scale) {
  fw::KillTweensOf(GetTransform());  // the newest change of mind wins
  fw::DoScale(GetTransform(), scale, btnTime).SetEase(fw::Ease::OutBounce).SetRealTime();
}

FW_REGISTER_COMPONENT(ButtonAnime, fw::Component) {
  t.Field("Rate", &ButtonAnime::Rate).Field("btnTime", &ButtonAnime::btnTime);
}

}  // namespace fareway
