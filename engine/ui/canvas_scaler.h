// Scales a canvas with the screen so that layouts made for a reference resolution
// fit other screens. With matchWidthOrHeight 0 the canvas width follows the screen
// width, with 1 its height follows the screen height; values between blend the two
// on a logarithmic scale, so halving one side and doubling the other balance out.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fw {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;  // ConstantPixelSize only

  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 v) { referenceResolution_ = v; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = Clamp01(match); }

  // For the current screen. A zero screen side or reference side cannot be scaled to:
  // the last good factor stays (1 at first) and an error line says why, once per
  // distinct bad size.
  float ScaleFactor() const;
  // The same for a given screen size, without the bookkeeping.
  static float ScaleFor(Vector2 screen, Vector2 reference, float match);

 private:
  Vector2 referenceResolution_{1280, 720};
  float match_ = 0;
  mutable float lastGood_ = 1;
  mutable std::string lastRefusal_;
};

inline auto FwEnumNames(CanvasScaleMode) {
  return std::array{std::pair{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                    std::pair{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
}

}  // namespace fw
