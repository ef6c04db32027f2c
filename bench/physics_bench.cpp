// One physics step of a city-sized scene: the driven car circling a square, 300
// static buildings, 20 trigger zones (stops and bounds), one of them on the car's
// path. Target: at most 0.2 ms median in the release build.
//
// BM_PhysicsStepVsBare sets the engine's step beside the same city in bare Bullet
// (bare_bullet.h), with per-trigger queries and with ghost triggers, in the same
// run, rounds interleaved; its rows at 300 and 2,400 buildings show the cost per
// static collider (the slope) of each.
//
//   build/release/bench/physics_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//   build/release/bench/physics_bench --benchmark_filter=VsBare
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/bare_bullet.h"
#include "bench/interleave.h"
#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_input_relay.h"
#include "engine/vehicle/vehicle_spawner.h"

namespace fw {
namespace {

GameObject* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

// Counts what enters the zone on the car's circle, to show the triggers are at work.
class EntryCounter : public Component {
 public:
  int entries = 0;

 protected:
  void OnTriggerEnter(Collider&) override { ++entries; }
};

struct City {
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  Vehicle* car = nullptr;
  EntryCounter* route = nullptr;

  explicit City(int buildings = 300) {
    const int side = bench::CitySide(buildings);
    const float ground = std::max(800.0f, 30.0f * static_cast<float>(side) + 100);
    MakeBox("Ground", {0, -0.5f, 0}, {ground, 1, ground});
    // Buildings on a grid of 30 m blocks, leaving an open square for the car.
    int placed = 0;
    for (int gx = 0; gx < side && placed < buildings; ++gx) {
      for (int gz = 0; gz < side && placed < buildings; ++gz) {
        const float x = -15.0f * static_cast<float>(side - 1) + 30.0f * static_cast<float>(gx);
        const float z = -15.0f * static_cast<float>(side - 1) + 30.0f * static_cast<float>(gz);
        if (std::abs(x) < 50 && std::abs(z) < 50) continue;
        const float height = 8.0f + static_cast<float>((gx * 7 + gz * 3) % 5) * 6.0f;
        MakeBox("Building" + std::to_string(placed++), {x, height / 2, z}, {18, height, 18});
      }
    }
    for (int i = 0; i < 20; ++i) {
      const float x = -300.0f + 30.0f * static_cast<float>(i);
      MakeBox("Zone" + std::to_string(i), {x, 1.5f, 300}, {6, 3, 6}, true);
    }
    route = MakeBox("ZoneOnTheRoute", {0, 1.5f, -9}, {6, 3, 6}, true)->AddComponent<EntryCounter>();

    auto* relay = GameObject::Create("Controls")->AddComponent<VehicleInputRelay>();
    auto* spawner = GameObject::Create("VehicleSpawner")->AddComponent<VehicleSpawner>();
    spawner->templates = {"Vehicles/Car1"};
    car = spawner->Spawn(0);
    relay->SetThrottle(0.5f);
    relay->SetSteer(0.6f);
    runtime->RunFor(3, 0.02);  // up to speed on its circle
  }
};

// The physics world's own step: poses in, Bullet (car included), poses out, triggers.
void BM_PhysicsStep(benchmark::State& state) {
  City city;
  PhysicsWorld& world = Physics();
  for (auto _ : state) world.FixedStep(0.02f);
  state.counters["carSpeed"] = city.car->Speed();
  state.counters["routeEntries"] = city.route->entries;
  state.counters["carDistanceFromCentre"] = glm::length(city.car->GetTransform()->Position());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// A whole frame that holds one physics step (FixedUpdate of the car, inputs, the step).
void BM_FrameWithOneStep(benchmark::State& state) {
  City city;
  for (auto _ : state) city.runtime->Step(0.02);
  state.counters["carSpeed"] = city.car->Speed();
  state.counters["routeEntries"] = city.route->entries;
  state.counters["carDistanceFromCentre"] = glm::length(city.car->GetTransform()->Position());
}
BENCHMARK(BM_FrameWithOneStep)->Unit(benchmark::kMicrosecond);

// The engine's step beside bare Bullet doing the same work, rounds interleaved.
void BM_PhysicsStepVsBare(benchmark::State& state) {
  const int buildings = static_cast<int>(state.range(0));
  City city(buildings);
  PhysicsWorld& world = Physics();
  bench::BareCity queries(bench::BareCity::Triggers::Queries, buildings);
  bench::BareCity ghosts(bench::BareCity::Triggers::Ghosts, buildings);
  std::vector<bench::Contender> contenders{
      {"fareway", [&world] { world.FixedStep(0.02f); }},
      {"bare_queries", [&queries] { queries.Step(); }},
      {"bare_ghosts", [&ghosts] { ghosts.Step(); }},
  };
  bench::Interleave(state, contenders, 50);
  // The queries baseline as a second reference: the engine over it.
  state.counters["fareway_over_queries"] =
      bench::Median(contenders[0].samples) / bench::Median(contenders[1].samples);
  state.counters["carSpeed"] = city.car->Speed();
  state.counters["bareCarSpeed"] = ghosts.Speed();
}
BENCHMARK(BM_PhysicsStepVsBare)->Arg(300)->Arg(2400)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
}  // namespace fw
