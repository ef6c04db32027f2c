// Everything the window draws, in order: the 3D scene through the top camera (or
// the game's dark backdrop when no camera is active), every UI canvas, then the
// host overlays, which do not shake with the game.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/desktop/scene_gl_pass.h"
#include "engine/desktop/scene_snapshot.h"
#include "engine/desktop/text_rasterizer.h"
#include "engine/desktop/ui_draw_list.h"
#include "engine/desktop/ui_gl_pass.h"
#include "engine/desktop/ui_painter.h"
#include "engine/desktop/ui_texture_cache.h"

namespace fw {

class HostOverlay;
class Runtime;

class GameRenderer {
 public:
  GameRenderer();
  ~GameRenderer();
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  // The GL side: shaders, meshes, buffers. False with the reason when the driver refuses.
  bool Init(std::string& error);
  // The game font; nothing (texts are not drawn) and the reason when there is none.
  bool OpenFont(std::string& note);

  // One picture of the running game into the window's framebuffer.
  void Draw(Runtime& runtime, Vector2 drawable, Vector2 shake, HostOverlay* overlay);
  // After presenting: textures unused for a while go.
  void EndFrame() { textures_.EndFrame(); }

  struct Stats {
    size_t renderers = 0, instancesDrawn = 0, triangles = 0, shadowTriangles = 0;
    int sceneDraws = 0, uiDraws = 0, overlayDraws = 0;
    size_t uiVertices = 0;
    // This thread's CPU time for each part of the last frame, milliseconds.
    double collectMs = 0, sceneMs = 0, paintMs = 0, uiMs = 0;
  };
  const Stats& LastStats() const { return stats_; }
  TextRasterizer& Text() { return text_; }

 private:
  TextRasterizer text_;
  UiTextureCache textures_;
  UiPainter painter_;
  SceneGlPass scene_;
  UiGlPass ui_;
  SceneSnapshot snapshot_;
  UiDrawList list_, overlayList_;
  Stats stats_;
};

}  // namespace fw
