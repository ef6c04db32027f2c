/*
 * Poses a figure procedurally from one repeating phase and a walking share that slides between
 * idle and walk. CrossFade only changes the clip name and restarts the weight; Update then moves
 * weight and share forward and sets limbs and body from them. Start must record the body's rest
 * height first, as the bob is added to it.
 */
#include "game/figure_animation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"

namespace fareway {

namespace {
constexpr float kTwoPi = 6.28318530718f;

void Swing(const fw::Ref<fw::Transform>& limb, float degrees) {
  if (fw::Transform* t = limb.Get()) t->SetLocalEulerAngles({degrees, 0, 0});
}
}  // namespace

void FigureAnimation::CrossFade(const std::string& name) {
  if (name == clip) return;
  if (std::find(clips.begin(), clips.end(), name) == clips.end()) {
    fw::LogError(fmt::format("FigureAnimation '{}': no clip '{}'", GetGameObject()->Name(), name));
    return;
  }
  clip = name;
  // With no fade length the new clip counts as fully faded in at once.
  weight_ = fadeLength > 0 ? 0 : 1;
  ++fades_;
}

void FigureAnimation::Start() {
  if (const fw::Transform* t = body.Get()) bodyRest_ = t->LocalPosition().y;
}

void FigureAnimation::Update() {
  const float dt = fw::Time::DeltaTime();
  // The share of a fade covered this frame: 0.03 s of a 0.3 s fade is 0.1, about ten frames in
  // all. A zero length completes it in one step and avoids dividing by zero.
  const float step = fadeLength > 0 ? dt / fadeLength : 1;
  weight_ = std::min(1.0f, weight_ + step);
  const float target = clip == "walk" ? 1.0f : 0.0f;
  // Moves from the current share, so a clip change halfway through a fade turns back without a
  // jump in the pose.
  walkShare_ = walkShare_ < target ? std::min(target, walkShare_ + step) : std::max(target, walkShare_ - step);
  // Wrapped to stay below 1. Idle runs at 0.4 cycles a second, one breath every 2.5 s.
  phase_ = std::fmod(phase_ + dt * (clip == "walk" ? stride : 0.4f), 1.0f);

  // Opposite signs put each arm against the leg on its side. At phase 0.25 in full walk the legs
  // stand at 32 and -32 degrees, the arms at -25.6 and 25.6.
  const float swing = std::sin(phase_ * kTwoPi) * 32 * walkShare_;
  Swing(legL, swing);
  Swing(legR, -swing);
  Swing(armL, -swing * 0.8f);
  Swing(armR, swing * 0.8f);
  if (fw::Transform* t = body.Get()) {
    // The absolute sine lifts a walking body twice per cycle, up to 0.04, while idle sways 0.015
    // either way; the share blends the two.
    const float bob = walkShare_ * 0.04f * std::abs(std::sin(phase_ * kTwoPi)) +
                      (1 - walkShare_) * 0.015f * std::sin(phase_ * kTwoPi);
    fw::Vector3 p = t->LocalPosition();
    // Built on the rest height, not the current one, so the offsets never add up over frames.
    p.y = bodyRest_ + bob;
    t->SetLocalPosition(p);
  }
}

FW_REGISTER_COMPONENT(FigureAnimation, fw::Component) {
  t.Field("clips", &FigureAnimation::clips)
      .Field("clip", &FigureAnimation::clip)
      .Field("fadeLength", &FigureAnimation::fadeLength)
      .Field("stride", &FigureAnimation::stride)
      .Field("body", &FigureAnimation::body)
      .Field("legL", &FigureAnimation::legL)
      .Field("legR", &FigureAnimation::legR)
      .Field("armL", &FigureAnimation::armL)
      .Field("armR", &FigureAnimation::armR)
      .Method("CrossFade", &FigureAnimation::CrossFade);
}

}  // namespace fareway
