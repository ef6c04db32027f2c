// The headless demo playthrough (launch, menu, garage, level 1, the ride driven with
// the on-screen controls, the win, home) as fast as the CPU allows, and the two
// costs inside it that grow with the city: a frame of driving and a physics step.
// Targets, release build: at least 200x real time, under 80 MB peak memory, and a
// physics step of the game scene within 0.2 ms.
//
//   build/release/bench/playthrough_bench --benchmark_repetitions=3
//
// Counters: x_realtime = simulated seconds per CPU second of the playthrough;
// peak_MB = the process's peak resident memory so far; won = 1 when the ride was won.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <ctime>
#include <memory>
#include <string>

#include "automation/demo_script.h"
#include "automation/event_stream.h"
#include "session/game_session.h"
#include "automation/scenario_runner.h"
#include "automation/script.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_manager.h"

namespace fareway {
namespace {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

SessionOptions Options(EventStream& events) {
  SessionOptions o;
  o.clock = fw::MakeDateTime(2026, 3, 1, 10, 0, 0);
  o.events = &events;
  return o;
}

void BM_DemoPlaythrough(benchmark::State& state) {
  double simulated = 0, cpu = 0;
  int wins = 0, runs = 0;
  for (auto _ : state) {
    EventStream events;  // nothing printed, nothing kept
    bool won = false;
    events.listener = [&won](const Json& e) {
      if (e["ev"] == "log" && e["text"] == "游戏胜利") won = true;
    };
    GameSession session(Options(events));
    ScenarioRunner runner(session, events);
    const ParsedScript script = ParseScript(kDemoScript);
    const double start = CpuSeconds();
    const int code = runner.Run(script);
    cpu += CpuSeconds() - start;
    simulated += session.Runtime().GetTime().unscaledTime;
    wins += (code == 0 && won) ? 1 : 0;
    ++runs;
  }
  state.counters["x_realtime"] = cpu > 0 ? simulated / cpu : 0;
  state.counters["sim_s"] = runs ? simulated / runs : 0;
  state.counters["won"] = runs ? static_cast<double>(wins) / runs : 0;
  state.counters["peak_MB"] = PeakMegabytes();
  if (wins != runs) state.SkipWithError("the demo ride was not won");
}
BENCHMARK(BM_DemoPlaythrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// Into the game scene and moving: the gas held and the wheels turned, so the car
// circles in the street with the city's colliders, triggers and walkers all live.
struct DrivingGame {
  EventStream events;
  GameSession session{Options(events)};

  DrivingGame() {
    ScenarioRunner runner(session, events);
    runner.Run(ParseScript(R"(store-set DrevanPackGetState int 1
wait 4
click MainPanel/playOneBtn
wait 4
click GaragePanel/startBtn
wait 1
click LevelPanel/levelButtons.0
wait 5
down GamePanel/accelBtn
down GamePanel/rightBtn
wait 3
)"));
  }
  bool Driving() { return session.Runtime().Scenes().ActiveScene().name == "GameScene"; }
};

void BM_GameSceneFrame(benchmark::State& state) {
  DrivingGame game;
  if (!game.Driving()) {
    state.SkipWithError("did not reach the game scene");
    return;
  }
  for (auto _ : state) game.session.Frame();
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_GameScenePhysicsStep(benchmark::State& state) {
  DrivingGame game;
  if (!game.Driving()) {
    state.SkipWithError("did not reach the game scene");
    return;
  }
  fw::PhysicsWorld& world = fw::Physics();
  for (auto _ : state) world.FixedStep(0.02f);
}
BENCHMARK(BM_GameScenePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fareway
