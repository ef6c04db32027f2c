// Easing curves for tweens: progress in [0, 1] of a tween's time -> progress of its
// value. The classic Penner shapes; Back overshoots by 1.70158. Every curve starts at
// exactly 0 and ends at exactly 1, so a tween lands on its end value bit for bit.
#pragma once

#include <array>
#include <utility>

namespace fw {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// t is clamped to [0, 1]; Back and Elastic may leave [0, 1] in between.
float ApplyEase(Ease ease, float t);

// Names for prefab fields ("OutBounce").
inline auto FwEnumNames(Ease) {
  using P = std::pair<const char*, Ease>;
  return std::array{
      P{"Linear", Ease::Linear},         P{"InSine", Ease::InSine},
      P{"OutSine", Ease::OutSine},       P{"InOutSine", Ease::InOutSine},
      P{"InQuad", Ease::InQuad},         P{"OutQuad", Ease::OutQuad},
      P{"InOutQuad", Ease::InOutQuad},   P{"InCubic", Ease::InCubic},
      P{"OutCubic", Ease::OutCubic},     P{"InOutCubic", Ease::InOutCubic},
      P{"InQuart", Ease::InQuart},       P{"OutQuart", Ease::OutQuart},
      P{"InOutQuart", Ease::InOutQuart}, P{"InQuint", Ease::InQuint},
      P{"OutQuint", Ease::OutQuint},     P{"InOutQuint", Ease::InOutQuint},
      P{"InExpo", Ease::InExpo},         P{"OutExpo", Ease::OutExpo},
      P{"InOutExpo", Ease::InOutExpo},   P{"InCirc", Ease::InCirc},
      P{"OutCirc", Ease::OutCirc},       P{"InOutCirc", Ease::InOutCirc},
      P{"InBack", Ease::InBack},         P{"OutBack", Ease::OutBack},
      P{"InOutBack", Ease::InOutBack},   P{"InElastic", Ease::InElastic},
      P{"OutElastic", Ease::OutElastic}, P{"InOutElastic", Ease::InOutElastic},
      P{"InBounce", Ease::InBounce},     P{"OutBounce", Ease::OutBounce},
      P{"InOutBounce", Ease::InOutBounce},
  };
}

}  // namespace fw
