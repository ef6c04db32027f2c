// The window the UI is laid out for, in pixels. Headless runs keep the 1280x720
// default; the desktop front end sets the real size and may change it at any time
// (canvases follow on their next layout).
#pragma once

#include "engine/core/math.h"

namespace fw {

class Screen {
 public:
  static int Width();
  static int Height();
  static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
  // Zero is allowed (a minimised window); negative sizes are refused with an error line.
  static void SetSize(int width, int height);

  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
};

}  // namespace fw
