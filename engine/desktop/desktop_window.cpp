#include "engine/desktop/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <dlfcn.h>
#include <link.h>
#endif

namespace fw {

namespace {

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL falls back to drawing off screen when there is no display at all; a window
// nobody can see is no window. Asking for such a driver by name (tests) is fine.
// Mesa's CPU renderers.
bool SoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (std::strstr(name, soft)) return true;
  return false;
}

// The GL driver stays loaded until the process ends, even when its last window
// closes: a program that opens windows one after another (tests, benchmarks) does
// not load it again each time, and the driver's own long-lived allocations stay
// attributable to it (leak checkers can then be told they are the driver's).
void KeepGlDriverLoaded() {
#ifdef __linux__
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* path = info->dlpi_name;
        if (path && (std::strstr(path, "/dri/") || std::strstr(path, "mesa") || std::strstr(path, "libGLX") ||
                     std::strstr(path, "libEGL") || std::strstr(path, "libLLVM") || std::strstr(path, "libgallium")))
          dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

// SDL's own helpers (its D-Bus connection) go once the last part of SDL in use does.
void QuitSdlIfUnused() {
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool InvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
         !EnvSet("SDL_VIDEODRIVER");
}

void RequestCoreContext(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::variant<std::unique_ptr<DesktopWindow>, std::string> DesktopWindow::Open(const WindowOptions& options) {
  // The game keeps running when the window loses focus (a phone would pause it,
  // the game's own panels decide that), and the screen saver may still start.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#ifdef __linux__
  // Without either variable SDL would only try the console and then draw off screen.
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER"))
    return std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  // No Wayland to try: asking for it anyway only prints Wayland's complaint.
  if (!EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const std::string why = SDL_GetError();
    QuitSdlIfUnused();
    if (EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
      return std::string("no display: the X display ") + std::getenv("DISPLAY") + " does not answer";
    return "no display: " + why;
  }
  if (InvisibleDriver(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    QuitSdlIfUnused();
    if (EnvSet("DISPLAY")) return std::string("no display: the X display ") + std::getenv("DISPLAY") + " does not answer";
    return std::string("no display: no screen to open a window on");
  }

  // Mesa runs its driver work on a thread of its own when asked: the game's frame
  // then only queues GL calls, which matters most with software rendering. A
  // setting of the user's own wins; ours goes without Mesa's notice about it.
  if (!EnvSet("mesa_glthread")) {
    setenv("mesa_glthread", "true", 1);
    setenv("MESA_DEBUG", "silent", 0);
  }

  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  auto create = [&](int samples) {
    RequestCoreContext(samples);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (window && !context) {
      SDL_DestroyWindow(window);
      window = nullptr;
    }
    return context != nullptr;
  };
  // Smooth edges by multisampling on a GPU. A software renderer pays for every
  // sample on the CPU, in each frame and in a slower start, so it goes without
  // (FAREWAY_MSAA=N asks for N samples whatever draws).
  const char* wanted = std::getenv("FAREWAY_MSAA");
  const int samples = wanted ? std::clamp(std::atoi(wanted), 0, 16) : -1;
  if (samples > 0) create(samples);
  if (!context) create(0);
  if (context && samples < 0 && !SoftwareRenderer()) {
    SDL_GLContext plainContext = context;
    SDL_Window* plainWindow = window;
    if (create(4)) {
      SDL_GL_DeleteContext(plainContext);
      SDL_DestroyWindow(plainWindow);
    } else {
      window = plainWindow;
      context = plainContext;
      SDL_GL_MakeCurrent(window, context);
    }
  }
  if (!window || !context) {
    std::string why = std::string("no OpenGL 3.3: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return why;
  }
  KeepGlDriverLoaded();
  if (epoxy_gl_version() < 33) {
    std::string why = "no OpenGL 3.3: the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                      std::to_string(epoxy_gl_version() % 10);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return why;
  }
  SDL_SetWindowMinimumSize(window, 480, 270);
  if (!options.hidden) SDL_ShowWindow(window);
  // Adaptive vsync where offered, plain vsync otherwise; none in benchmarks.
  if (options.vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, context));
}

DesktopWindow::~DesktopWindow() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  QuitSdlIfUnused();
}

Vector2 DesktopWindow::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 DesktopWindow::PixelsPerPoint() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {1, 1};
  return {static_cast<float>(pw) / static_cast<float>(ww), static_cast<float>(ph) / static_cast<float>(wh)};
}

Vector2 DesktopWindow::Resize(Vector2 pixels) {
  if (IsFullscreen()) SDL_SetWindowFullscreen(window_, 0);
  const Vector2 perPoint = PixelsPerPoint();
  const int w = std::max(1, static_cast<int>(std::lround(pixels.x / std::max(perPoint.x, 0.01f))));
  const int h = std::max(1, static_cast<int>(std::lround(pixels.y / std::max(perPoint.y, 0.01f))));
  SDL_SetWindowMinimumSize(window_, std::min(w, 480), std::min(h, 270));
  SDL_SetWindowSize(window_, w, h);
  // The display answers the request with an event of its own; a window manager may
  // take a few frames, a bare X server far less.
  const Uint32 until = SDL_GetTicks() + 500;
  while (DrawableSize() != pixels && SDL_GetTicks() < until) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
  return DrawableSize();
}

void DesktopWindow::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(window_); }

std::string DesktopWindow::RendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(name ? name : "unknown renderer") + ", OpenGL " + (version ? version : "?");
}

}  // namespace fw

// Sanitizer builds: what the system's GL driver and D-Bus keep until the process
// ends is theirs, not a leak of the game's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libgallium\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libLLVM\n"
         "leak:libdbus-1.so\n";
}
