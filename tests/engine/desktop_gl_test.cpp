// The renderer on a real GL context: a hidden window (on an X display, Wayland, or
// Mesa's off-screen driver), a small scene and a canvas, and the pixels that come
// out. Skipped where no GL context can be had.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/desktop/desktop_input.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/game_renderer.h"
#include "engine/desktop/host_overlay.h"
#include "engine/desktop/screenshot.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace fw {
namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(int x, int y) {  // y from the top
  uint8_t p[4] = {0, 0, 0, 0};
  glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

std::unique_ptr<DesktopWindow> OpenHiddenWindow(std::string& why) {
  // No display: Mesa can still draw off screen when asked by name.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.vsync = false;
  auto opened = DesktopWindow::Open(options);
  if (auto* error = std::get_if<std::string>(&opened)) {
    why = *error;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<DesktopWindow>>(opened));
}

// A camera looking at a red box in front of a sky-blue background, a green bar at
// the bottom of a canvas.
void BuildScene() {
  GameObject* cam = GameObject::Create("Camera");
  cam->GetTransform()->SetLocalPosition({0, 0, 5});
  cam->AddComponent<Camera>()->background = {0.2f, 0.4f, 0.8f, 1};
  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform()->SetLocalEulerAngles({-40, 20, 0});
  sun->AddComponent<Light>();
  GameObject* box = GameObject::Create("Box");
  auto* r = box->AddComponent<MeshRenderer>();
  r->color = {0.9f, 0.1f, 0.1f, 1};
  r->size = {1.5f, 1.5f, 1.5f};

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({kWidth, kHeight});
  GameObject* bar = GameObject::Create("Bar", canvas);
  auto* rt = bar->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSizeDelta({0, 20});
  bar->AddComponent<Image>()->color = {0.1f, 0.9f, 0.2f, 1};
}

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    window = OpenHiddenWindow(why);
    if (!window) GTEST_SKIP() << why;
  }
  void TearDown() override { window.reset(); }

  // Builds the test scene in `runtime` and draws one frame of it with `renderer`.
  static ::testing::AssertionResult DrawTheScene(Runtime& runtime, GameRenderer& renderer, Vector2 shake = {0, 0}) {
    Screen::SetSize(kWidth, kHeight);
    BuildScene();
    runtime.Step(1.0 / 60);
    std::string why;
    if (!renderer.Init(why)) return ::testing::AssertionFailure() << why;
    renderer.Draw(runtime, {kWidth, kHeight}, shake, nullptr);
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<DesktopWindow> window;
};

TEST_F(GlRendererTest, DrawsTheSceneThroughTheCameraAndTheCanvasOverIt) {
  Runtime runtime;
  GameRenderer renderer;
  ASSERT_TRUE(DrawTheScene(runtime, renderer));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  const Rgb corner = PixelAt(4, 4);  // the camera's background (a little fog cannot reach it)
  EXPECT_NEAR(corner.r, 51, 3);
  EXPECT_NEAR(corner.g, 102, 3);
  EXPECT_NEAR(corner.b, 204, 3);
  const Rgb box = PixelAt(kWidth / 2, kHeight / 2 - 10);  // the lit red box
  EXPECT_GT(box.r, 100);
  EXPECT_LT(box.g, 60);
  const Rgb bar = PixelAt(kWidth / 2, kHeight - 8);  // the canvas's bar, on top of everything
  EXPECT_LT(bar.r, 60);
  EXPECT_GT(bar.g, 180);
  EXPECT_EQ(renderer.LastStats().renderers, 1u);
}

TEST_F(GlRendererTest, AShakeMovesTheGameButNotTheOverlay) {
  Runtime runtime;
  GameRenderer renderer;
  ASSERT_TRUE(DrawTheScene(runtime, renderer, /*shake=*/{0, 10}));
  // The bar, 20 px high at the bottom, moved down by 10: its upper half is gone.
  EXPECT_GT(PixelAt(kWidth / 2, kHeight - 6).g, 180);
  EXPECT_GT(PixelAt(kWidth / 2, kHeight - 15).r, 100);  // the sky shows where the bar was
}

TEST_F(GlRendererTest, ScreenshotsAreThePictureAsPng) {
  Runtime runtime;
  GameRenderer renderer;
  ASSERT_TRUE(DrawTheScene(runtime, renderer));
  const auto file = std::filesystem::temp_directory_path() / "fareway_desktop_gl_test" / "shot.png";
  std::filesystem::remove(file);
  ASSERT_EQ(SaveFramebufferPng(file, kWidth, kHeight), std::nullopt);
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, kWidth);
  EXPECT_EQ(png->h, kHeight);
  // Top row first: the green bar is at the bottom of the file's picture too.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* bottom = static_cast<const uint8_t*>(rgba->pixels) + (kHeight - 8) * rgba->pitch + (kWidth / 2) * 4;
  EXPECT_GT(bottom[1], 180);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);

  // A place that cannot be written is an answer, not a crash.
  const auto bad = SaveFramebufferPng("/proc/fareway/shot.png", kWidth, kHeight);
  ASSERT_TRUE(bad.has_value());
  EXPECT_NE(bad->find("/proc/fareway/shot.png"), std::string::npos);
}

TEST_F(GlRendererTest, TheSameShadersBuildOnAGles3Context) {
  SDL_GLContext desktop = SDL_GL_GetCurrentContext();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
  SDL_GLContext es = SDL_GL_CreateContext(window->Handle());
  if (!es) {
    SDL_GL_MakeCurrent(window->Handle(), desktop);
    GTEST_SKIP() << "no GLES 3 context here: " << SDL_GetError();
  }
  {
    ASSERT_FALSE(epoxy_is_desktop_gl());
    Runtime runtime;
    GameRenderer renderer;
    ASSERT_TRUE(DrawTheScene(runtime, renderer));
    EXPECT_GT(PixelAt(kWidth / 2, kHeight / 2 - 10).r, 100);
    EXPECT_GT(PixelAt(kWidth / 2, kHeight - 8).g, 180);
  }
  SDL_GL_MakeCurrent(window->Handle(), desktop);
  SDL_GL_DeleteContext(es);
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// The window's events as the engine hears them: the pointer in drawable pixels,
// touch as the same pointer, keys by name, and the host's screens first.
class WindowInputTest : public GlRendererTest {
 protected:
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
  }
  Runtime runtime;
  DesktopInput input;
  HostOverlay overlay;
};

TEST_F(WindowInputTest, MouseAndTouchMoveTheOnePointer) {
  Input& in = runtime.GetInput();
  const Vector2 scale = window->PixelsPerPoint();
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), *window, in, &overlay);
  EXPECT_TRUE(in.GetPointerButton());
  EXPECT_EQ(in.PointerPosition(), Vector2(100, 50) * scale);
  input.Handle(Mouse(SDL_MOUSEMOTION, 120, 60), *window, in, &overlay);
  EXPECT_TRUE(in.GetPointerButton());  // still held while dragging
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 60), *window, in, &overlay);
  EXPECT_FALSE(in.GetPointerButton());

  // A finger: fractions of the window, the first one down only.
  const Vector2 size = window->DrawableSize();
  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), *window, in, &overlay);
  input.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), *window, in, &overlay);
  EXPECT_TRUE(in.GetPointerButton());
  EXPECT_EQ(in.PointerPosition(), Vector2(0.5f, 0.25f) * size);
  input.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), *window, in, &overlay);
  EXPECT_TRUE(in.GetPointerButton());
  input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), *window, in, &overlay);
  EXPECT_FALSE(in.GetPointerButton());
}

TEST_F(WindowInputTest, KeysReachTheGameUnlessTheHostsScreenTakesThem) {
  Input& in = runtime.GetInput();
  input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_w), *window, in, &overlay);
  EXPECT_TRUE(in.GetKey(Key::W));
  input.Handle(KeyEvent(SDL_KEYUP, SDLK_w), *window, in, &overlay);
  EXPECT_FALSE(in.GetKey(Key::W));
  input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), *window, in, &overlay);
  EXPECT_TRUE(in.GetKeyDown(Key::Escape));
  input.Handle(KeyEvent(SDL_KEYUP, SDLK_ESCAPE), *window, in, &overlay);
  in.EndFrame();

  int closed = 0;
  overlay.ShowVideo(5, [] {}, [&closed] { ++closed; });
  input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), *window, in, &overlay);
  EXPECT_EQ(closed, 1);  // the video took it: skipped
  EXPECT_FALSE(in.GetKeyDown(Key::Escape));
  EXPECT_FALSE(in.GetKey(Key::Escape));
}

TEST_F(WindowInputTest, AModalHostScreenKeepsTheGameFromThePointer) {
  Input& in = runtime.GetInput();
  overlay.ShowPolicy("Our policy");
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), *window, in, &overlay);
  EXPECT_FALSE(in.GetPointerButton());
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), *window, in, &overlay);
  overlay.KeyDown(Key::Return);  // closes it
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), *window, in, &overlay);
  EXPECT_TRUE(in.GetPointerButton());
}

TEST_F(WindowInputTest, LosingFocusLetsGoOfHeldKeys) {
  Input& in = runtime.GetInput();
  input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_UP), *window, in, &overlay);
  in.SetAnalogAxis("Horizontal", 0.7f);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.Handle(focus, *window, in, &overlay);
  EXPECT_FALSE(in.GetKey(Key::UpArrow));
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace fw
