// One frame of a busy screen: 1,000 updating components over 100 objects and 300
// running tweens. Target: at most 0.1 ms per Runtime::Step in the release build.
// The split benchmarks show what the components and the tweens each cost alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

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

}  // namespace
