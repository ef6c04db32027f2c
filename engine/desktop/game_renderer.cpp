/*
 * Draws one frame in layers that share the default framebuffer, and measures each part on the way.
 * The scene is first copied into a snapshot and drawn from that; the UI is laid out, painted into
 * a draw list and sent to the UI pass, which the overlay then reuses with a list of its own. Init
 * needs a current GL context and comes before Draw.
 */
#include "engine/desktop/game_renderer.h"

#include <epoxy/gl.h>

#include <ctime>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/desktop/font_locator.h"
#include "engine/desktop/host_overlay.h"
#include "engine/render/draw_lists.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace fw {

namespace {

// Behind screens without a 3D view (the game's "road" colour).
constexpr Color kBackdrop{0.180f, 0.204f, 0.251f, 1};

GlslDialect ContextDialect() { return epoxy_is_desktop_gl() ? GlslDialect::Core330 : GlslDialect::Es300; }

// Time this thread spent on the CPU, so waiting for the display or the GPU without running does
// not count.
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

}  // namespace

// The rasterizer feeds the texture cache and the cache feeds the painter, so the members must stay
// declared in that order.
GameRenderer::GameRenderer() : textures_(text_), painter_(textures_) {}

GameRenderer::~GameRenderer() = default;

bool GameRenderer::Init(std::string& error) {
  const GlslDialect dialect = ContextDialect();
  if (!scene_.Init(dialect, true, error)) return false;
  return ui_.Init(dialect, error);
}

bool GameRenderer::OpenFont(std::string& note) {
  // The first candidate that opens; one that is there but broken is skipped.
  std::string broken;
  for (const FontChoice& font : FontCandidates()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(font.file, ec)) continue;
    std::string error;
    if (!text_.Open(font, error)) {
      if (broken.empty()) broken = error;
      continue;
    }
    // The note is empty when the first font present opens and covers Chinese; if one was skipped,
    // the next line replaces this text.
    note = font.coversChinese ? "" : "Only a Latin font was found (" + font.file.string() + "): Chinese text shows as boxes";
    if (!broken.empty()) note = "A font was skipped (" + broken + "); texts use " + font.file.string();
    return true;
  }
  note = broken.empty()
             ? "No font found (install fonts-wqy-microhei or fonts-droid-fallback, or set FAREWAY_FONT): texts are not drawn"
             : "No usable font (" + broken + "): texts are not drawn";
  return false;
}

void GameRenderer::Draw(Runtime& runtime, Vector2 drawable, Vector2 shake, HostOverlay* overlay) {
  stats_ = {};
  const auto w = static_cast<GLsizei>(drawable.x), h = static_cast<GLsizei>(drawable.y);
  // A window without area leaves the counters at zero, and the aspect ratio below is not divided
  // by a zero height.
  if (w <= 0 || h <= 0) return;
  // The UI is laid out for the pixels it is drawn into.
  if (Screen::Width() != w || Screen::Height() != h) Screen::SetSize(w, h);

  double t0 = CpuMs();
  CollectScene(runtime.Find<DrawLists>(), drawable.x / drawable.y, snapshot_);
  stats_.renderers = snapshot_.renderers;
  double t1 = CpuMs();
  stats_.collectMs = t1 - t0;
  const Color clear = snapshot_.hasCamera ? snapshot_.background : kBackdrop;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  // glClear obeys the scissor box and the depth mask, so state left by an earlier pass could keep
  // part of the old picture.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  scene_.Draw(snapshot_, drawable, shake, textures_);
  stats_.sceneDraws = scene_.LastDrawCalls();
  stats_.instancesDrawn = scene_.LastInstances();
  stats_.triangles = scene_.LastTriangles();
  stats_.shadowTriangles = scene_.LastShadowTriangles();
  t0 = CpuMs();
  stats_.sceneMs = t0 - t1;

  UiSystem& ui = runtime.Get<UiSystem>();
  ui.Layout();
  list_.Clear();
  painter_.PaintCanvases(ui.CanvasesInDrawOrder(), list_);
  t1 = CpuMs();
  stats_.paintMs = t1 - t0;
  ui_.Draw(list_, drawable, shake);
  stats_.uiMs = CpuMs() - t1;
  // Read before the overlay is drawn, because that goes through the same pass and replaces its
  // count.
  stats_.uiDraws = ui_.LastDrawCalls();
  stats_.uiVertices = list_.Vertices().size();

  if (overlay) {
    overlayList_.Clear();
    overlay->Paint(overlayList_, drawable, textures_);
    ui_.Draw(overlayList_, drawable);
    stats_.overlayDraws = ui_.LastDrawCalls();
  }
}

}  // namespace fw
