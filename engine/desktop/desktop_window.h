// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, high-DPI
// aware (the drawable can have more pixels than the window has points), vsync on
// when the driver allows it, F11 for borderless fullscreen.
//
// Open fails with a reason instead of throwing: no display, no GL 3.3 driver. The
// caller decides what to do then (the game plays headless).
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/core/math.h"

struct SDL_Window;

namespace fw {

struct WindowOptions {
  std::string title = "Fareway";
  int width = 1280;   // points
  int height = 720;
  bool vsync = true;
  bool hidden = false;  // benchmarks and tests draw without showing anything
};

class DesktopWindow {
 public:
  // The window, or why there can be none ("no display: ...", "no OpenGL 3.3: ...").
  static std::variant<std::unique_ptr<DesktopWindow>, std::string> Open(const WindowOptions& options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Drawable pixels: what the renderer fills and what the UI is laid out for.
  Vector2 DrawableSize() const;
  // Pixels per window point (2 on a typical high-DPI screen, 1 elsewhere).
  Vector2 PixelsPerPoint() const;
  // Asks for a drawable of this many pixels (out of fullscreen first) and waits a
  // moment for the display to agree; the size the drawable got comes back.
  Vector2 Resize(Vector2 pixels);
  void ToggleFullscreen();
  bool IsFullscreen() const;
  void Present();
  // The GL renderer's name, for the one line that says what draws the game.
  std::string RendererName() const;
  SDL_Window* Handle() const { return window_; }

 private:
  DesktopWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
};

}  // namespace fw
