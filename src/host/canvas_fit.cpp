/*
 * Compares the screen's aspect ratio with the design's, then sets the main camera's orthographic
 * size and the match value of each canvas scaler found. All input is checked before anything
 * changes, so a refused call leaves camera and canvases as they were.
 */
#include "host/canvas_fit.h"

#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"
#include "host/host_text.h"

namespace fareway {

// On equal depth the camera found first stays, because the comparison is strict.
fw::Camera* MainCamera() {
  fw::Camera* main = nullptr;
  for (fw::Camera* c : fw::FindObjectsOfType<fw::Camera>())
    if (c->Enabled() && (!main || c->depth > main->depth)) main = c;
  return main;
}

void FitCanvasesToScreen(const std::string& screen, int designWidth, int designHeight, float loadedOrthographicSize) {
  int sw = fw::Screen::Width();
  int sh = fw::Screen::Height();
  if (!screen.empty()) {
    const size_t sep = screen.find('_');
    const auto w = sep == std::string::npos ? std::nullopt : ParseInt(std::string_view(screen).substr(0, sep));
    const auto h = sep == std::string::npos ? std::nullopt : ParseInt(std::string_view(screen).substr(sep + 1));
    if (!w || !h) {
      fw::LogError("AdjustCanvasScalers refused: expected width_height in pixels, got " + Preview(screen));
      return;
    }
    sw = *w;
    sh = *h;
  }
  // Guards the divisions below against zero and rules out negative sizes.
  if (sw <= 0 || sh <= 0 || designWidth <= 0 || designHeight <= 0) {
    fw::LogError(fmt::format("AdjustCanvasScalers refused: screen {}x{} against design {}x{} has no aspect ratio", sw,
                             sh, designWidth, designHeight));
    return;
  }
  const double r = static_cast<double>(sw) / sh;
  const double ref = static_cast<double>(designWidth) / designHeight;
  const float match = r < ref ? 0.0f : 1.0f;

  if (fw::Camera* camera = MainCamera(); camera && camera->orthographic) {
    // For a 1080x1920 design (0.5625) on a 1080x2400 screen (0.45), a loaded size of 5 becomes
    // 6.25. On a 1440x1920 screen (0.75) it would be 3.75, so 5 is kept. Starting from the loaded
    // size, not the current one, keeps repeated calls from adding up.
    const float b = static_cast<float>(ref * loadedOrthographicSize / r);
    camera->orthographicSize = b > loadedOrthographicSize ? b : loadedOrthographicSize;
  }
  for (fw::Canvas* canvas : fw::FindObjectsOfType<fw::Canvas>(true)) {
    fw::CanvasScaler* scaler = canvas->GetComponent<fw::CanvasScaler>();
    if (!scaler) continue;
    scaler->SetMatchWidthOrHeight(match);
    const fw::Vector2 resolution = scaler->ReferenceResolution();
    fw::LogInfo(fmt::format("Canvas ReferenceResolution: ({}, {})", resolution.x, resolution.y));
  }
}

}  // namespace fareway
