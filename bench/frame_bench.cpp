// One frame of a busy screen: 1,000 updating components over 100 objects and 300
// running tweens. Target: at most 0.1 ms per Runtime::Step in the release build.
// The split benchmarks show what the components and the tweens each cost alone.
// BM_FrameVsBareLoop sets the frame beside a bare loop doing the same work (1,000
// virtual Update calls and 300 eased values written to plain structs), in the same
// run, rounds interleaved.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/interleave.h"
#include "engine/tween/ease.h"

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

namespace {

// A little work per frame, as a typical small behaviour does.
class Bobber : public fw::Component {
 public:
  float phase = 0;
  float offset = 0;

 protected:
  void Update() override {
    phase += fw::Time::DeltaTime() * 3.0f;
    if (phase > 6.2831853f) phase -= 6.2831853f;
    offset = 0.1f * phase * (1 - phase * 0.05f);
  }
};

constexpr int kObjects = 100;

std::vector<fw::GameObject*> MakeObjects(int componentsEach) {
  std::vector<fw::GameObject*> objects;
  for (int i = 0; i < kObjects; ++i) {
    fw::GameObject* go = fw::GameObject::Create("Item" + std::to_string(i));
    for (int c = 0; c < componentsEach; ++c) go->AddComponent<Bobber>();
    objects.push_back(go);
  }
  return objects;
}

// Endless yoyo scale and move tweens, so they stay alive however long the run.
void StartTweens(const std::vector<fw::GameObject*>& objects, int count) {
  for (int i = 0; i < count; ++i) {
    fw::Transform* t = objects[static_cast<size_t>(i) % objects.size()]->GetTransform();
    const float duration = 0.5f + 0.01f * static_cast<float>(i % 50);
    fw::Tween tween = (i % 2 == 0) ? fw::DoScale(t, 1.2f, duration) : fw::DoLocalMove(t, {1, 2, 0}, duration);
    tween.SetLoops(-1, fw::LoopType::Yoyo).SetEase(i % 3 == 0 ? fw::Ease::OutBounce : fw::Ease::InOutCubic);
    if (i % 4 == 0) tween.SetRealTime();
  }
}

void RunFrames(benchmark::State& state, fw::Runtime& runtime) {
  runtime.RunFrames(10);  // past the first frames' Starts
  for (auto _ : state) runtime.Step(1.0 / 60.0);
  state.counters["tweens"] = static_cast<double>(runtime.Get<fw::TweenManager>().Count());
}

void BM_FrameWithComponentsAndTweens(benchmark::State& state) {
  fw::Runtime runtime;
  auto objects = MakeObjects(10);
  StartTweens(objects, 300);
  RunFrames(state, runtime);
}
BENCHMARK(BM_FrameWithComponentsAndTweens)->Unit(benchmark::kMicrosecond)->Repetitions(10)->DisplayAggregatesOnly();

void BM_FrameWithComponentsOnly(benchmark::State& state) {
  fw::Runtime runtime;
  auto objects = MakeObjects(10);
  RunFrames(state, runtime);
}
BENCHMARK(BM_FrameWithComponentsOnly)->Unit(benchmark::kMicrosecond)->Repetitions(10)->DisplayAggregatesOnly();

void BM_FrameWithTweensOnly(benchmark::State& state) {
  fw::Runtime runtime;
  auto objects = MakeObjects(0);
  StartTweens(objects, 300);
  RunFrames(state, runtime);
}
BENCHMARK(BM_FrameWithTweensOnly)->Unit(benchmark::kMicrosecond)->Repetitions(10)->DisplayAggregatesOnly();

// The same work with no engine: components in one array, tweens as plain records
// pointing at the value they move.
namespace bare {

struct Pose {
  fw::Vector3 position{0, 0, 0};
  fw::Vector3 scale{1, 1, 1};
};

float deltaTime = 0;

struct Behaviour {
  virtual ~Behaviour() = default;
  virtual void Update() = 0;
};

struct Bobber final : Behaviour {
  float phase = 0;
  float offset = 0;
  void Update() override {
    phase += deltaTime * 3.0f;
    if (phase > 6.2831853f) phase -= 6.2831853f;
    offset = 0.1f * phase * (1 - phase * 0.05f);
  }
};

struct Eased {
  fw::Vector3* value;
  fw::Vector3 start, end;
  float duration;
  fw::Ease ease;
  bool realTime;
  double position = 0;
};

struct Loop {
  std::vector<Pose> poses = std::vector<Pose>(kObjects);
  std::vector<std::unique_ptr<Behaviour>> behaviours;
  std::vector<Eased> tweens;

  Loop() {
    for (int i = 0; i < kObjects * 10; ++i) behaviours.push_back(std::make_unique<Bobber>());
    for (int i = 0; i < 300; ++i) {
      Pose& p = poses[static_cast<size_t>(i) % poses.size()];
      const bool scale = i % 2 == 0;
      tweens.push_back({scale ? &p.scale : &p.position, scale ? p.scale : p.position,
                        scale ? fw::Vector3(1.2f) : fw::Vector3(1, 2, 0), 0.5f + 0.01f * static_cast<float>(i % 50),
                        i % 3 == 0 ? fw::Ease::OutBounce : fw::Ease::InOutCubic, i % 4 == 0});
    }
  }

  void Step(float dt) {
    deltaTime = dt;
    for (auto& b : behaviours) b->Update();
    for (Eased& t : tweens) {
      t.position += dt;
      const double loops = std::floor(t.position / t.duration);
      double f = t.position / t.duration - loops;
      if (static_cast<int64_t>(loops) & 1) f = 1 - f;  // yoyo
      const float p = fw::ApplyEase(t.ease, static_cast<float>(f));
      *t.value = t.start * (1 - p) + t.end * p;
    }
  }
};

}  // namespace bare

void BM_FrameVsBareLoop(benchmark::State& state) {
  fw::Runtime runtime;
  auto objects = MakeObjects(10);
  StartTweens(objects, 300);
  runtime.RunFrames(10);
  bare::Loop loop;
  std::vector<fw::bench::Contender> contenders{
      {"fareway", [&runtime] { runtime.Step(1.0 / 60.0); }},
      {"bare", [&loop] { loop.Step(1.0f / 60.0f); }},
  };
  fw::bench::Interleave(state, contenders, 20);
}
BENCHMARK(BM_FrameVsBareLoop)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
