#include "windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "automation/scenario_runner.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/runtime.h"
#include "engine/desktop/desktop_input.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/frame_hook.h"
#include "engine/desktop/game_renderer.h"
#include "engine/desktop/host_overlay.h"
#include "engine/desktop/mixer_audio_backend.h"
#include "engine/desktop/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/screen.h"
#include "host/client_ide_message.h"
#include "host/sim/host_simulator.h"

namespace fareway {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kPlayerVideoSeconds = 5;  // how long the player watches a rewarded video
constexpr double kMaxFrameSeconds = 0.1;  // a stalled frame (a dragged window) is not a leap in time

// Thrown out of a script's frame when the player closes the window: the run ends.
struct WindowClosed {};

fw::OverlayTexts OverlayTextsFor(const std::string& language) {
  fw::OverlayTexts t;
  if (language.rfind("zh", 0) == 0) {
    t.sponsored = "广告";
    t.countdown = "{} 秒后获得奖励";
    t.earned = "已获得奖励";
    t.collect = "领取奖励";
    t.skip = "跳过";
    t.policyTitle = "隐私政策";
    t.policyClose = "确定";
  }
  return t;
}

// What the built-in host does, shown the way a phone's host layer would show it.
class HostScreens final : public HostSimObserver {
 public:
  HostScreens(fw::Runtime& runtime, fw::HostOverlay& overlay, bool playerAnswers)
      : runtime_(runtime), overlay_(overlay), playerAnswers_(playerAnswers) {}

  bool QuitAsked() const { return quit_; }

  void OnVideoStarted(const std::string&) override {
    fw::Runtime& rt = runtime_;
    // The overlay's buttons answer only while the host still waits for this video.
    auto answer = [&rt](bool finished) {
      HostSimulator* host = rt.Find<HostSimulator>();
      if (!host || !host->VideoInProgress()) return;
      if (finished) host->FinishVideo();
      else host->CloseVideo();
    };
    const HostSimulator* host = rt.Find<HostSimulator>();
    const float seconds = playerAnswers_ || !host ? kPlayerVideoSeconds
                                                  : static_cast<float>(std::max(host->Config().videoDelay, 0.5));
    overlay_.ShowVideo(seconds, [answer] { answer(true); }, [answer] { answer(false); });
  }
  void OnVideoEnded(bool) override { overlay_.EndVideo(); }
  void OnAlert(const std::string& text) override { overlay_.ShowToast(text); }
  void OnPolicy(const std::string& text) override { overlay_.ShowPolicy(text); }
  void OnVibrate(bool isLong) override { overlay_.Shake(isLong); }
  void OnQuit() override { quit_ = true; }

 private:
  fw::Runtime& runtime_;
  fw::HostOverlay& overlay_;
  bool playerAnswers_;
  bool quit_ = false;
};

// The window's icon, drawn here rather than shipped: a taxi's roof sign on the
// game's orange, in a rounded square.
void SetIcon(SDL_Window* window) {
  constexpr int kSize = 64;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  auto inside = [](float x, float y, float x0, float y0, float x1, float y1, float r) {
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
  SDL_LockSurface(icon);
  for (int y = 0; y < kSize; ++y) {
    auto* row = static_cast<uint8_t*>(icon->pixels) + y * icon->pitch;
    for (int x = 0; x < kSize; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      uint8_t* p = row + x * 4;
      p[0] = p[1] = p[2] = p[3] = 0;
      if (!inside(fx, fy, 2, 2, 62, 62, 14)) continue;
      const float shade = 1.08f - 0.16f * fy / kSize;  // lighter at the top, as the game's plates
      p[0] = static_cast<uint8_t>(std::min(255.0f, 255 * shade));
      p[1] = static_cast<uint8_t>(std::min(255.0f, 138 * shade));
      p[2] = static_cast<uint8_t>(std::min(255.0f, 43 * shade));
      p[3] = 255;
      const bool sign = inside(fx, fy, 14, 16, 50, 34, 6);
      const bool base = inside(fx, fy, 8, 34, 56, 48, 5);
      if (sign || base) {
        p[0] = sign ? 255 : 46;
        p[1] = sign ? 247 : 52;
        p[2] = sign ? 232 : 64;
      }
    }
  }
  SDL_UnlockSurface(icon);
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void StartSound(fw::Runtime& runtime) {
  std::string why;
  if (auto backend = fw::MixerAudioBackend::Open(why)) {
    runtime.Get<fw::AudioSystem>().SetBackend(std::move(backend));
  } else {
    runtime.GetLog().Error("No audio device (" + why + "): the game plays silently");
  }
}

}  // namespace

std::optional<int> RunWindowed(SessionOptions& options, const ParsedScript* script, EventStream& events,
                               const WindowedOptions& windowed) {
  const auto launched = Clock::now();
  const char* instead = script ? "running the script headless" : "playing the headless demo";
  auto opened = fw::DesktopWindow::Open(windowed.window);
  if (auto* why = std::get_if<std::string>(&opened)) {
    std::fprintf(stderr, "fareway: %s; %s\n", why->c_str(), instead);
    return std::nullopt;
  }
  std::unique_ptr<fw::DesktopWindow> window = std::move(std::get<std::unique_ptr<fw::DesktopWindow>>(opened));
  SetIcon(window->Handle());
  auto renderer = std::make_unique<fw::GameRenderer>();
  if (std::string why; !renderer->Init(why)) {
    std::fprintf(stderr, "fareway: the graphics driver cannot draw the game (%s); %s\n", why.c_str(), instead);
    return std::nullopt;
  }

  // The host's screens outlive the game session: the session's teardown may still
  // send the host a command.
  fw::HostOverlay overlay;
  overlay.SetTexts(OverlayTextsFor(options.language));

  // Each session in the window plays its own rides unless a seed was asked for; the
  // log line lets a player's odd ride be played again with --seed.
  if (!windowed.seedGiven) {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    options.seed = (static_cast<uint64_t>(ticks) ^ (static_cast<uint64_t>(ticks) >> 29)) | 1;
  }
  const uint64_t seed = options.seed;

  // A player's session reports to the console; a script's to the event stream, as headless.
  const bool scripted = script != nullptr;
  if (!scripted) options.events = nullptr;
  GameSession game(std::move(options));
  fw::Runtime& rt = game.Runtime();
  if (!scripted) rt.GetLog().AddSink(std::make_shared<fw::ConsoleLogSink>());
  rt.GetLog().Info("Window: " + window->RendererName());
  if (!windowed.seedGiven) rt.GetLog().Info(fmt::format("Window: seed {}", seed));
  if (std::string note; !renderer->OpenFont(note) || !note.empty()) rt.GetLog().Error(note);
  StartSound(rt);

  std::shared_ptr<HostScreens> screens;
  if (HostSimulator* host = game.Host()) {
    host->SetPlayerAnswersVideos(!scripted);
    screens = std::make_shared<HostScreens>(rt, overlay, !scripted);
    host->AddObserver(screens);
  }

  fw::DesktopInput input;

  // Every frame ends with its picture, whoever runs the frame.
  bool firstFrame = true;
  fw::Vector2 drawnSize{0, 0};
  auto draw = [&] {
    const fw::Vector2 size = window->DrawableSize();
    fw::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    if (size != drawnSize) {
      // The receiver hears of a new window size, as it would from a phone's host layer.
      ClientIdeMessage* receiver = ClientIdeMessage::Instance();
      if (receiver && drawnSize.x > 0) receiver->WindowResized(static_cast<int>(size.x), static_cast<int>(size.y));
      drawnSize = size;
    }
    renderer->Draw(rt, size, overlay.ShakeOffset(), &overlay);
  };
  fw::FrameHook& hook = rt.Get<fw::FrameHook>();
  // What the hook draws with is gone before the runtime is: it must not draw then.
  struct Unhook {
    fw::FrameHook& hook;
    ~Unhook() { hook.afterFrame = nullptr; }
  } unhook{hook};
  hook.afterFrame = [&] {
    overlay.Update(rt.GetTime().unscaledDeltaTime);
    if (scripted) {
      // The script owns the game's input; the window still answers being closed.
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) throw WindowClosed{};
    }
    const fw::Vector2 size = window->DrawableSize();
    if (size.x <= 0 || size.y <= 0) {
      SDL_Delay(10);  // minimised: nothing to draw, nothing to wait for
      return;
    }
    draw();
    window->Present();
    renderer->EndFrame();
    if (firstFrame) {
      firstFrame = false;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched).count();
      rt.GetLog().Info(fmt::format("Window: first frame after {} ms", ms));
    }
  };

  const fw::Vector2 size = window->DrawableSize();
  fw::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));

  if (scripted) {
    ScenarioRunner runner(game, events);
    runner.screenshot = [&](const std::string& file) -> std::optional<std::string> {
      draw();
      const fw::Vector2 pixels = window->DrawableSize();
      return fw::SaveFramebufferPng(file, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    };
    // `screen W H` gives the window that many pixels, so its pictures have that shape.
    runner.resize = [&](int w, int h) {
      if (w <= 0 || h <= 0) return;
      const fw::Vector2 got = window->Resize({static_cast<float>(w), static_cast<float>(h)});
      if (got != fw::Vector2(static_cast<float>(w), static_cast<float>(h)))
        rt.GetLog().Error(fmt::format("Window: asked for {}x{} pixels, the display gave {}x{}", w, h,
                                      static_cast<int>(got.x), static_cast<int>(got.y)));
    };
    try {
      return runner.Run(*script);
    } catch (const WindowClosed&) {
      return 0;
    }
  }

  game.Boot();
  auto last = Clock::now();
  bool quit = false;
  while (!quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
      input.Handle(e, *window, rt.GetInput(), &overlay);
    }
    const fw::Vector2 now = window->DrawableSize();
    fw::Screen::SetSize(static_cast<int>(now.x), static_cast<int>(now.y));

    const auto start = Clock::now();
    const double dt = std::clamp(std::chrono::duration<double>(start - last).count(), 0.0, kMaxFrameSeconds);
    last = start;
    rt.Step(dt);
    if (rt.QuitRequested() || (screens && screens->QuitAsked())) quit = true;

    // Without vsync (some drivers, virtual displays) the loop would spin: hold it near 60 Hz.
    if (SDL_GL_GetSwapInterval() == 0) {
      const double spent = std::chrono::duration<double>(Clock::now() - start).count();
      if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
  }
  return 0;
}

}  // namespace fareway
