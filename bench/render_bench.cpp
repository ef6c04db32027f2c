// The window's costs, on whatever GL the machine has (Mesa's software renderer
// under Xvfb in CI):
//
//   BM_StartupToFirstFrame   launch to the first presented frame: window, GL,
//                            shaders, the game's session and first scene, font,
//                            first frame drawn and swapped. Target: at most 300 ms.
//   BM_GameSceneFrame        one frame in the game scene, driving: the game's update
//                            (Runtime::Step) plus building and submitting the draw
//                            calls, CPU time, median over the run. Target: at most 2 ms.
//   BM_GameSceneFrameFinished the same, waiting for the GPU to finish (a software
//                            renderer's whole cost), for comparison.
//
//   BM_GameSceneFrameVsBare  the game-thread CPU of a game-scene frame (update and
//                            render, presenting off the clock) beside a bare SDL2 +
//                            GL program with the same draw load (bare_gl.h) in the
//                            same window, frames interleaved. Target: ratio at most 3.
//
// Without a display every benchmark reports "no display" and measures nothing.
// FAREWAY_BENCH_PHASES=1 prints where each start-up's time went.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render_bench
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bare_gl.h"
#include "bench/interleave.h"
#include "automation/event_stream.h"
#include "session/game_session.h"
#include "automation/scenario_runner.h"
#include "automation/script.h"
#include "engine/core/game_object.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/game_renderer.h"
#include "engine/desktop/host_overlay.h"
#include "engine/ui/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/vehicle/vehicle_input_relay.h"

namespace {

using Clock = std::chrono::steady_clock;

// From launch to a level being driven, as a player taps through.
constexpr const char* kToTheGame = R"(wait 4
click PackPanel/closeBtn
wait 1
click MainPanel/playOneBtn
wait 4
click GaragePanel/startBtn
wait 1
click LevelPanel/levelButtons.0
wait 5
)";

std::unique_ptr<fw::DesktopWindow> OpenWindow(std::string& why) {
  fw::WindowOptions options;
  options.vsync = false;  // presenting must not wait for a screen refresh here
  auto opened = fw::DesktopWindow::Open(options);
  if (auto* error = std::get_if<std::string>(&opened)) {
    why = *error;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<fw::DesktopWindow>>(opened));
}

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::filesystem::path FreshDataDir() {
  auto dir = std::filesystem::temp_directory_path() / "fareway_render_bench";
  std::filesystem::remove_all(dir);
  return dir;
}

fareway::SessionOptions Session(fareway::EventStream& events) {
  fareway::SessionOptions s;
  s.dataDir = FreshDataDir();
  s.events = &events;
  s.clock = fw::MakeDateTime(2026, 3, 1, 10, 0, 0);
  return s;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  double slowest = 0;
  const bool phases = std::getenv("FAREWAY_BENCH_PHASES") != nullptr;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto mark = [phases, last = start](const char* what) mutable {
      const auto now = Clock::now();
      if (phases) std::fprintf(stderr, "  %-8s %6.1f ms\n", what, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    };
    std::string why;
    auto window = OpenWindow(why);
    mark("window");
    if (!window) {
      state.SkipWithError(why.c_str());
      return;
    }
    auto renderer = std::make_unique<fw::GameRenderer>();
    if (!renderer->Init(why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    mark("renderer");
    fareway::EventStream events;
    {
      fareway::GameSession game(Session(events));
      mark("session");
      std::string note;
      renderer->OpenFont(note);
      mark("font");
      game.Boot();
      mark("boot");
      const fw::Vector2 size = window->DrawableSize();
      fw::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
      game.Frame();
      mark("frame");
      renderer->Draw(game.Runtime(), size, {0, 0}, nullptr);
      mark("draw");
      window->Present();
      glFinish();
      mark("present");
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      state.SetIterationTime(seconds);
      slowest = std::max(slowest, seconds);  // the first launch also loads the GL driver
      renderer.reset();
    }
  }
  state.counters["slowest_ms"] = slowest * 1e3;
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The game scene in a window, the car driving along so physics, the follow camera and
// the shadows all move; warmed up by 30 frames.
struct DrivingScene {
  std::unique_ptr<fw::DesktopWindow> window;
  std::unique_ptr<fw::GameRenderer> renderer;
  fareway::EventStream events;
  std::optional<fareway::GameSession> game;
  fw::Vector2 size;

  // False (with the benchmark skipped) when there is no window or no game scene.
  bool Open(benchmark::State& state) {
    std::string why;
    window = OpenWindow(why);
    renderer = std::make_unique<fw::GameRenderer>();
    if (!window || !renderer->Init(why)) {
      state.SkipWithError(why.c_str());
      return false;
    }
    game.emplace(Session(events));
    std::string note;
    renderer->OpenFont(note);
    size = window->DrawableSize();
    fw::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    fareway::ScenarioRunner runner(*game, events);
    runner.Run(fareway::ParseScript(std::string(kToTheGame)));
    if (Runtime().Scenes().ActiveScene().name != "GameScene") {
      state.SkipWithError(("the game scene was not reached: " + Runtime().Scenes().ActiveScene().name).c_str());
      return false;
    }
    if (auto* relay = fw::FindObjectOfType<fw::VehicleInputRelay>()) relay->SetThrottle(0.6f);
    for (int i = 0; i < 30; ++i) {
      Update();
      Draw();
      Show();
    }
    return true;
  }
  fw::Runtime& Runtime() { return game->Runtime(); }
  void Update() { game->Frame(); }
  void Draw() { renderer->Draw(Runtime(), size, {0, 0}, nullptr); }
  void Show() {
    window->Present();
    renderer->EndFrame();
  }
};

void GameSceneFrames(benchmark::State& state, bool finish) {
  DrivingScene ride;
  if (!ride.Open(state)) return;

  std::vector<double> cpu, update, render, collect, scene, paint, ui;
  for (auto _ : state) {
    const double begin = CpuSeconds();
    ride.Update();
    const double updated = CpuSeconds();
    ride.Draw();
    if (finish) glFinish();
    const double end = CpuSeconds();
    cpu.push_back(end - begin);
    update.push_back(updated - begin);
    render.push_back(end - updated);
    const auto& parts = ride.renderer->LastStats();
    collect.push_back(parts.collectMs * 1e-3);
    scene.push_back(parts.sceneMs * 1e-3);
    paint.push_back(parts.paintMs * 1e-3);
    ui.push_back(parts.uiMs * 1e-3);
    state.PauseTiming();
    ride.Show();
    state.ResumeTiming();
  }
  if (cpu.empty()) return;
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2] * 1e3;
  };
  state.counters["cpu_median_ms"] = median(cpu);
  state.counters["cpu_p95_ms"] = cpu[cpu.size() * 95 / 100] * 1e3;
  state.counters["update_median_ms"] = median(update);
  state.counters["render_median_ms"] = median(render);
  state.counters["collect_ms"] = median(collect);
  state.counters["scene_gl_ms"] = median(scene);
  state.counters["ui_paint_ms"] = median(paint);
  state.counters["ui_gl_ms"] = median(ui);
  const auto& stats = ride.renderer->LastStats();
  state.counters["renderers"] = static_cast<double>(stats.renderers);
  state.counters["drawn"] = static_cast<double>(stats.instancesDrawn);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["shadow_triangles"] = static_cast<double>(stats.shadowTriangles);
  state.counters["draw_calls"] = stats.sceneDraws + stats.uiDraws;
}

void BM_GameSceneFrameVsBare(benchmark::State& state) {
  DrivingScene ride;
  if (!ride.Open(state)) return;
  const auto& stats = ride.renderer->LastStats();
  fw::bench::DrawLoad load;
  load.sceneDraws = stats.sceneDraws;
  load.uiDraws = stats.uiDraws;
  load.instances = stats.instancesDrawn;
  load.uiVertices = stats.uiVertices;
  fw::bench::BareGl bare(load);
  float t = 0;
  std::vector<fw::bench::Contender> contenders{
      {"fareway", [&] { ride.Update(); ride.Draw(); }, [&] { ride.Show(); }},
      {"bare", [&] { bare.Draw(static_cast<int>(ride.size.x), static_cast<int>(ride.size.y), t += 0.016f); },
       [&] { ride.window->Present(); }},
  };
  fw::bench::Interleave(state, contenders, 10, 1e3, "ms");
  state.counters["draw_calls"] = load.sceneDraws + load.uiDraws;
  state.counters["instances"] = static_cast<double>(load.instances);
}
BENCHMARK(BM_GameSceneFrameVsBare)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_GameSceneFrame(benchmark::State& state) { GameSceneFrames(state, false); }
void BM_GameSceneFrameFinished(benchmark::State& state) { GameSceneFrames(state, true); }
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_GameSceneFrameFinished)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
