/*
 * Computes how many pixels make one canvas unit, either as a fixed factor or from the screen and a
 * reference resolution. The last good result and the last complaint are kept between calls, so a
 * bad size neither breaks the layout nor floods the log.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/ui/screen.h"

namespace fw {

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // A 2560x720 screen against 1280x720 gives logs 1 and 0; match 0.5 blends them to 0.5, a scale
  // of about 1.41.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

float CanvasScaler::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  const Vector2 screen = Screen::Size();
  std::string refusal;
  // Written as a negated comparison so that NaN is refused too.
  if (!(referenceResolution_.x > 0) || !(referenceResolution_.y > 0)) {
    refusal = fmt::format("reference resolution {}x{} has a zero side", referenceResolution_.x,
                          referenceResolution_.y);
  } else if (screen.x <= 0 || screen.y <= 0) {
    refusal = fmt::format("screen size {}x{} has a zero side", screen.x, screen.y);
  }
  if (!refusal.empty()) {
    if (refusal != lastRefusal_) {
      const GameObject* go = GetGameObject();
      LogError(fmt::format("CanvasScaler on '{}': cannot scale: {}; keeping scale {}", go ? go->Name() : "",
                           refusal, lastGood_));
      lastRefusal_ = refusal;
    }
    return lastGood_;
  }
  // A good size forgets the complaint, so the same bad size is reported again if it returns.
  lastRefusal_.clear();
  lastGood_ = ScaleFor(screen, referenceResolution_, match_);
  return lastGood_;
}

FW_REGISTER_COMPONENT(CanvasScaler, Component) {
  t.Field("scaleMode", &CanvasScaler::scaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Setter("referenceResolution", &CanvasScaler::SetReferenceResolution, &CanvasScaler::ReferenceResolution)
      .Setter("matchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight, &CanvasScaler::MatchWidthOrHeight);
}

}  // namespace fw
