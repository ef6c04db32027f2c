/*
 * Bounds the configured inset by half the canvas, or half the screen when the frame has no canvas.
 */
#include "host/safe_area.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace fareway {

int32_t SafeInset(int32_t safeSize, const fw::RectTransform& frame, bool portrait, std::string_view who) {
  const fw::Canvas* canvas = frame.GetCanvas();
  const fw::Vector2 screen = canvas ? canvas->Size() : fw::Screen::Size();
  const float half = (portrait ? screen.y : screen.x) / 2;
  // Bounded before the cast, because converting an out-of-range float to an integer is undefined.
  // A landscape canvas 1920 wide gives 960, so a size of 1000 becomes 960.
  const auto most = static_cast<int32_t>(std::fmin(std::fmax(half, 0.0f), 16384.0f));  // NaN: 0
  if (safeSize >= 0 && safeSize <= most) return safeSize;
  const int32_t used = std::clamp(safeSize, 0, most);
  fw::LogError(fmt::format("{}: the safe-area size {} is outside 0 to {}; {} is used", who, safeSize, most, used));
  return used;
}

}  // namespace fareway
