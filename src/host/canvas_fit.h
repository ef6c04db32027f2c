// Canvases follow the screen's shape: a screen narrower than the design keeps the
// design's width (match 0), any other keeps its height (match 1). An orthographic
// main camera widens its view by the same ratio, never below the size the scene was
// loaded with, so the design is never cropped.
#pragma once

#include <string>

namespace fw {
class Camera;
}

namespace fareway {

// The camera the game is seen through: the enabled one of highest depth, or null.
fw::Camera* MainCamera();

// `screen` is "width_height" in pixels, or "" for the current screen. A text that
// is not, or a size without an aspect ratio, is refused with an error line.
void FitCanvasesToScreen(const std::string& screen, int designWidth, int designHeight, float loadedOrthographicSize);

}  // namespace fareway
