// A sprite (or a plain colour block when there is none) filling the element's
// rectangle. A Filled image shows only part of itself: fillAmount 0..1 of the
// rectangle, swept horizontally, vertically or radially around the centre (360),
// an edge (180) or a corner (90).
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace fw {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  std::shared_ptr<const Sprite> sprite;  // null: the colour alone
  ImageType imageType = ImageType::Simple;  // "imageType" in resources ("type" names the component)
  FillMethod fillMethod = FillMethod::Radial360;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right corner.
  // Radial180: 0 bottom, 1 left, 2 top, 3 right edge. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // the sprite's shape, fitted inside the rectangle
  // The sprite's shape, grown to cover the rectangle (what spills over is drawn too:
  // meant for pictures that fill the screen).
  bool envelopeAspect = false;

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  void SetSprite(std::shared_ptr<const Sprite> s) { sprite = std::move(s); }

  // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel); without
  // a sprite nothing changes.
  void SetNativeSize();

  // The visible part as triangles (three points each) over the rectangle, in
  // fractions of it: (0, 0) lower-left, (1, 1) upper-right. The whole rectangle for
  // images that are not Filled.
  std::vector<Vector2> FilledShape() const;

 private:
  float fillAmount_ = 1;
};

inline auto FwEnumNames(ImageType) {
  return std::array{std::pair{"Simple", ImageType::Simple}, std::pair{"Sliced", ImageType::Sliced},
                    std::pair{"Tiled", ImageType::Tiled}, std::pair{"Filled", ImageType::Filled}};
}
inline auto FwEnumNames(FillMethod) {
  return std::array{std::pair{"Horizontal", FillMethod::Horizontal}, std::pair{"Vertical", FillMethod::Vertical},
                    std::pair{"Radial90", FillMethod::Radial90}, std::pair{"Radial180", FillMethod::Radial180},
                    std::pair{"Radial360", FillMethod::Radial360}};
}

}  // namespace fw
