// The game clock and timed work: time scale 0 holds game-time waits, delayed
// calls and physics steps, but not real-time waits; timed work ends with its object.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"

namespace fw {
namespace {

// Drives a runtime by hand, by single frames or by spans of time, and checks when clock-driven
// work fires. Every test gets a fresh runtime holding one object with one component. A test queues
// work through that component or the runtime, steps frames, then reads the counters, flags and
// traces that the work wrote. The order matters: apart from a coroutine's stretch up to its first
// wait, queued work needs a frame to run.
class Counter : public Component {
 public:
  int fixedSteps = 0;

 protected:
  void FixedUpdate() override { ++fixedSteps; }
};

class TimeTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the runtime exists before the object and component
  // that live in it.
  Runtime runtime;
  GameObject* go = GameObject::Create("Owner");
  Counter* owner = go->AddComponent<Counter>();
};

TEST_F(TimeTest, FixedStepsFollowGameTime) {
  runtime.RunFor(1.0);
  // 50 steps in one second means a fixed step of 0.02 s of game time. Scale 0 adds none, and scale
  // 2 adds 100 for the same real second, giving 150.
  EXPECT_EQ(owner->fixedSteps, 50);
  runtime.SetTimeScale(0);
  runtime.RunFor(1.0);
  EXPECT_EQ(owner->fixedSteps, 50);
  runtime.SetTimeScale(2);
  runtime.RunFor(1.0);
  EXPECT_EQ(owner->fixedSteps, 150);
}

TEST_F(TimeTest, DeltaTimesAndFrameCount) {
  runtime.SetTimeScale(0.5f);
  runtime.Step(0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_DOUBLE_EQ(Time::GameTime(), 0.05);
  EXPECT_EQ(Time::FrameCount(), 1);
}

TEST_F(TimeTest, TimeScaleChangeIsSignalledOnlyWhenItChanges) {
  std::vector<float> seen;
  runtime.timeScaleChanged.Connect([&](float v) { seen.push_back(v); });
  // The scale is already 1 here, so this call must stay silent, as must the second 0. Four calls
  // give two signals.
  runtime.SetTimeScale(1);
  runtime.SetTimeScale(0);
  runtime.SetTimeScale(0);
  runtime.SetTimeScale(1);
  EXPECT_EQ(seen, (std::vector<float>{0, 1}));
}

// The arguments are copied into the coroutine, so done must point to something that outlives the
// wait.
Coroutine WaitThenMark(float seconds, bool realtime, bool* done) {
  if (realtime) {
    co_await WaitRealtime(seconds);
  } else {
    co_await WaitSeconds(seconds);
  }
  *done = true;
}

TEST_F(TimeTest, GameTimeWaitHoldsWhilePausedRealTimeWaitDoesNot) {
  bool gameDone = false, realDone = false;
  owner->StartCoroutine(WaitThenMark(0.5f, false, &gameDone));
  owner->StartCoroutine(WaitThenMark(0.5f, true, &realDone));
  runtime.SetTimeScale(0);
  runtime.RunFor(1.0);
  EXPECT_FALSE(gameDone);
  EXPECT_TRUE(realDone);
  runtime.SetTimeScale(1);
  runtime.RunFor(0.5);
  EXPECT_TRUE(gameDone);
}

TEST_F(TimeTest, WaitSecondsResumesOnTheFrameItIsDue) {
  bool done = false;
  owner->StartCoroutine(WaitThenMark(0.5f, false, &done));
  // 29 frames are 0.483 s, just short of 0.5 s. The 30th frame must count as due despite rounding
  // in the summed frame times.
  runtime.RunFrames(29);
  EXPECT_FALSE(done);
  runtime.RunFrames(1);  // 30 frames of 1/60 s
  EXPECT_TRUE(done);
}

Coroutine Steps(std::vector<int>* trace) {
  trace->push_back(1);
  co_await NextFrame();
  trace->push_back(2);
  // The trace holds two entries at this point, so the wait lasts until the test itself pushes the
  // 3.
  co_await WaitUntil([trace] { return trace->size() >= 3; });
  trace->push_back(4);
}

TEST_F(TimeTest, CoroutineRunsToFirstWaitAtOnceAndOncePerFrame) {
  std::vector<int> trace;
  owner->StartCoroutine(Steps(&trace));
  EXPECT_EQ(trace, (std::vector<int>{1}));
  runtime.Step(1.0 / 60);
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));
  runtime.RunFrames(3);
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));
  trace.push_back(3);
  runtime.Step(1.0 / 60);
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
}

Coroutine Inner(std::vector<int>* trace) {
  trace->push_back(10);
  co_await WaitSeconds(0.1f);
  trace->push_back(11);
}

Coroutine Outer(std::vector<int>* trace) {
  trace->push_back(1);
  co_await Inner(trace);
  trace->push_back(2);
}

TEST_F(TimeTest, NestedCoroutineRunsToItsEndBeforeTheOuterGoesOn) {
  std::vector<int> trace;
  owner->StartCoroutine(Outer(&trace));
  // The inner coroutine also runs to its first wait inside StartCoroutine, so 10 is there before
  // any frame.
  EXPECT_EQ(trace, (std::vector<int>{1, 10}));
  runtime.RunFor(0.2);
  EXPECT_EQ(trace, (std::vector<int>{1, 10, 11, 2}));
  EXPECT_EQ(runtime.Coroutines().Count(), 0u);
}

TEST_F(TimeTest, CoroutinesStopOneByOneOrAllAtOnce) {
  bool a = false, b = false, c = false;
  CoroutineHandle ha = owner->StartCoroutine(WaitThenMark(0.1f, false, &a));
  owner->StartCoroutine(WaitThenMark(0.1f, false, &b));
  owner->StopCoroutine(ha);
  runtime.RunFor(0.2);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  owner->StartCoroutine(WaitThenMark(0.1f, false, &c));
  // Stopped before its first frame, c has no chance to fall due in the 0.2 s that follow.
  owner->StopAllCoroutines();
  runtime.RunFor(0.2);
  EXPECT_FALSE(c);
}

TEST_F(TimeTest, TimedWorkOfADestroyedObjectNeverRuns) {
  bool coroutineRan = false, callRan = false;
  owner->StartCoroutine(WaitThenMark(0.1f, false, &coroutineRan));
  owner->Invoke([&] { callRan = true; }, 0.1f);
  Destroy(go);
  runtime.RunFor(0.5);
  EXPECT_FALSE(coroutineRan);
  EXPECT_FALSE(callRan);
  // Empty counts mean the work was removed, not just skipped when it fell due.
  EXPECT_EQ(runtime.Coroutines().Count(), 0u);
  EXPECT_EQ(runtime.Calls().Count(), 0u);
}

TEST_F(TimeTest, DeactivationEndsCoroutinesButNotDelayedCalls) {
  bool coroutineRan = false, callRan = false;
  owner->StartCoroutine(WaitThenMark(0.1f, false, &coroutineRan));
  owner->Invoke([&] { callRan = true; }, 0.1f);
  go->SetActive(false);
  runtime.RunFor(0.5);
  EXPECT_FALSE(coroutineRan);
  EXPECT_TRUE(callRan);
}

TEST_F(TimeTest, CoroutineOnAnInactiveObjectIsRefusedWithAnError) {
  auto sink = std::make_shared<MemoryLogSink>();
  runtime.GetLog().AddSink(sink);
  go->SetActive(false);
  bool ran = false;
  EXPECT_TRUE(owner->StartCoroutine(WaitThenMark(0, false, &ran)).IsNull());
  EXPECT_TRUE(sink->ContainsPart("'Owner' is inactive"));
}

TEST_F(TimeTest, DelayedAndRepeatingCallsRunOnGameTime) {
  int once = 0, repeats = 0;
  owner->Invoke([&] { ++once; }, 0.5f);
  owner->InvokeRepeating([&] { ++repeats; }, 0.25f, 0.25f);
  // The repeating call is due at 0.25, 0.5, 0.75 and 1.0 s: one run by 0.483 s, four by 1.0 s.
  runtime.RunFrames(29);  // 0.483 s
  EXPECT_EQ(once, 0);
  EXPECT_EQ(repeats, 1);
  runtime.RunFrames(31);  // 1.0 s
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 4);
  runtime.SetTimeScale(0);
  runtime.RunFor(2);
  EXPECT_EQ(repeats, 4);
  // Cancelled while the scale is 0. The second at scale 1 would otherwise bring four more repeats.
  owner->CancelInvoke();
  runtime.SetTimeScale(1);
  runtime.RunFor(1);
  EXPECT_EQ(repeats, 4);
}

TEST_F(TimeTest, PostedWorkRunsOnTheNextFrameInOrder) {
  std::vector<int> order;
  runtime.Post([&] { order.push_back(1); });
  runtime.Post([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  runtime.Step(1.0 / 60);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace fw
