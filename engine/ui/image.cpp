/*
 * Turns an image's fill settings into triangles over the unit square. FilledShape builds the plain
 * and linear cases as quads and hands the radial ones to Fan as a centre, a start angle and a
 * signed sweep. Fan splits the sweep at the square's corners and asks ExitPoint where each ray
 * meets the border. Angles are in degrees, counter-clockwise from the right, with y up.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/reflect.h"
#include "engine/ui/rect_transform.h"

namespace fw {

namespace {

constexpr float kPi = 3.14159265358979f;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// Where a ray from `from` (inside or on the unit square) leaves the square.
Vector2 ExitPoint(Vector2 from, float degrees) {
  const Vector2 d{std::cos(Radians(degrees)), std::sin(Radians(degrees))};
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Distance along the ray to the vertical side it heads for. A nearly vertical ray gets infinity,
  // so the horizontal side decides: cos(90 degrees) is not exactly 0 in floats.
  const float tx = d.x > 1e-6f ? (1 - from.x) / d.x : d.x < -1e-6f ? -from.x / d.x : kInf;
  const float ty = d.y > 1e-6f ? (1 - from.y) / d.y : d.y < -1e-6f ? -from.y / d.y : kInf;
  const Vector2 p = from + d * std::min(tx, ty);
  // Rounding may put the point slightly outside the square.
  return glm::clamp(p, Vector2(0), Vector2(1));
}

// A fan around `centre` from `start` degrees over `sweep` degrees (negative:
// clockwise), cut at the square's corners so every triangle's outer edge lies on one
// side of the square.
std::vector<Vector2> Fan(Vector2 centre, float start, float sweep) {
  std::vector<float> angles{start};
  const float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
  for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
    const Vector2 d = corner - centre;
    // A centre lying on this corner has no direction towards it.
    if (glm::length(d) < 1e-6f) continue;
    // atan2 stays within -180..180 while a sweep can run from -90 to -450, so whole turns are
    // added below: the corner at 45 enters that sweep as -315.
    const float a = std::atan2(d.y, d.x) * 180.0f / kPi;
    // The corner's direction may appear at several turns within the sweep.
    for (float turn = std::floor((lo - a) / 360.0f) * 360.0f; a + turn <= hi; turn += 360.0f)
      if (a + turn > lo && a + turn < hi) angles.push_back(a + turn);
  }
  angles.push_back(start + sweep);
  if (sweep >= 0) {
    std::sort(angles.begin(), angles.end());
  } else {
    // A clockwise sweep runs downwards, so descending order keeps `start` first and neighbouring
    // angles adjacent.
    std::sort(angles.begin(), angles.end(), std::greater<>());
  }
  std::vector<Vector2> out;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    // Drops slivers, such as those left when a corner falls almost exactly on the start or end
    // angle.
    if (std::abs(angles[i + 1] - angles[i]) < 1e-4f) continue;
    out.push_back(centre);
    out.push_back(ExitPoint(centre, angles[i]));
    out.push_back(ExitPoint(centre, angles[i + 1]));
  }
  return out;
}

std::vector<Vector2> Quad(Vector2 lo, Vector2 hi) {
  return {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}};
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!sprite || !rt) return;
  // With both anchors at one point the anchor box has no size, so the size delta is the whole
  // size.
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta(sprite->Size());
}

std::vector<Vector2> Image::FilledShape() const {
  if (imageType != ImageType::Filled) return Quad({0, 0}, {1, 1});
  const float amount = fillAmount_;
  if (amount <= 0) return {};
  // Wraps any integer into 0..3, negatives included: -1 becomes 3 and 5 becomes 1.
  const int origin = ((fillOrigin % 4) + 4) % 4;
  const float turn = fillClockwise ? -1.0f : 1.0f;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      return origin % 2 == 0 ? Quad({0, 0}, {amount, 1}) : Quad({1 - amount, 0}, {1, 1});
    case FillMethod::Vertical:
      return origin % 2 == 0 ? Quad({0, 0}, {1, amount}) : Quad({0, 1 - amount}, {1, 1});
    case FillMethod::Radial90: {
      static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kInward[4] = {45, -45, -135, 135};
      // Starts half the full sweep away from the inward diagonal. Bottom-left clockwise begins at
      // 45 + 45 = 90; amount 0.5 sweeps -45 and gives the single triangle (0,0), (0,1), (1,1).
      return Fan(kCorner[origin], kInward[origin] - 45 * turn, 90 * amount * turn);
    }
    case FillMethod::Radial180: {
      static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kInward[4] = {90, 0, -90, 180};
      return Fan(kEdge[origin], kInward[origin] - 90 * turn, 180 * amount * turn);
    }
    case FillMethod::Radial360: {
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      // A full clockwise fill from the bottom runs from -90 to -450 and crosses four corners,
      // giving five triangles.
      return Fan({0.5f, 0.5f}, kStart[origin], 360 * amount * turn);
    }
  }
  return {};
}

FW_REGISTER_COMPONENT(Image, Graphic) {
  t.Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("envelopeAspect", &Image::envelopeAspect)
      .Setter("fillAmount", &Image::SetFillAmount, &Image::FillAmount)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace fw
