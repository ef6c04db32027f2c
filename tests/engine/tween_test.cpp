// Tweens and sequences: curves and exact ends, the frame a tween begins and ends in,
// game and real clocks, loops, sequences, and tweens whose target dies or that are
// killed, completed or created from inside their own callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

namespace fw {
namespace {

// Steps tweens through frames of a fixed length and checks the values they write and the frames
// their callbacks run in. A test builds a tween or sequence on a gauge or transform, steps to a
// chosen frame, and compares the value with one worked out from the elapsed time. Tweens made in
// the test body, before any step, have run N/60 s by frame N; those made inside frame M have run
// (N - M)/60 s. Callbacks record the frame count or set flags, so late, early and repeated calls
// show up. With this step 0.1 s is 6 frames and 0.3 s is 18.
constexpr double kDt = 1.0 / 60;

class Gauge : public Component {
 public:
  float value = 0;
};

// The getter and setter receive the gauge as an argument instead of capturing it, so the tween
// knows its target and can end when that object is destroyed. The getter supplies the start value
// when the tween takes its start, not here.
Tween GaugeTo(Gauge* g, float end, float duration) {
  return To(
      g, [](Gauge& x) { return x.value; }, [](Gauge& x, float v) { x.value = v; }, end, duration);
}

// Calls fn in its Update on one frame: tweens made "during frame N", as game code makes them.
class OnFrame : public Component {
 public:
  int64_t frame = 0;
  std::function<void()> fn;

 protected:
  // Update comes before the tween phase of the same frame, so a tween made by fn is picked up in
  // that very frame. The match is on one exact frame: fn must be set before that frame is stepped,
  // or it does not run.
  void Update() override {
    if (Time::FrameCount() == frame && fn) fn();
  }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.GetLog().AddSink(log); }

  // The helper component sits on host, not on go, so destroying the target leaves scheduled
  // actions in place.
  void At(int64_t frame, std::function<void()> fn) {
    auto* c = host->AddComponent<OnFrame>();
    c->frame = frame;
    c->fn = std::move(fn);
  }
  // Steps until the frame count reaches frame.
  void RunTo(int64_t frame) {
    while (Time::FrameCount() < frame) runtime.Step(kDt);
  }
  // The closure keeps a reference to the vector, which must outlive the last frame in which the
  // callback can run.
  std::function<void()> Mark(std::vector<int64_t>& frames) {
    return [&frames] { frames.push_back(Time::FrameCount()); };
  }

  // Declared first so that it is built before the objects below and torn down after the other
  // members.
  Runtime runtime;
  std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
  GameObject* host = GameObject::Create("Host");
  GameObject* go = GameObject::Create("Target");
  Transform* tr = go->GetTransform();
  Gauge* gauge = go->AddComponent<Gauge>();
};

// --- eases --------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  // Values may leave the range 0 to 1: the back curves dip below the start or pass the end, such
  // as 1.0877 half way through OutBack, which puts the gauge at 10.877 on its way to 10.
  float atQuarter;  // the curve at 1/4 and 1/2 of the time (from the curve's own formula)
  float atHalf;
};

class EaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

// One second is 60 frames, so frames 15 and 30 fall on a quarter and a half. OutQuad at a quarter
// is 1 - 0.75 * 0.75 = 0.4375, hence 4.375 on the gauge.
TEST_P(EaseTest, FollowsItsCurveAndLandsExactlyOnTheEndOnTheLastFrame) {
  const EaseCase c = GetParam();
  std::vector<int64_t> completed;
  GaugeTo(gauge, 10, 1.0f).SetEase(c.ease).OnComplete(Mark(completed));
  RunTo(15);
  EXPECT_NEAR(gauge->value, 10 * c.atQuarter, 1e-3);
  RunTo(30);
  EXPECT_NEAR(gauge->value, 10 * c.atHalf, 1e-3);
  RunTo(59);
  EXPECT_TRUE(completed.empty());
  // One frame past the end, so a second completion or a value still moving after frame 60 would be
  // caught. The end is compared exactly, since the last frame must write the end value itself and
  // not a rounded interpolation.
  RunTo(61);
  EXPECT_EQ(gauge->value, 10.0f);
  EXPECT_EQ(completed, (std::vector<int64_t>{60}));
}

INSTANTIATE_TEST_SUITE_P(
    NamedEases, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f}, EaseCase{Ease::OutQuad, 0.4375f, 0.75f},
                      EaseCase{Ease::InQuad, 0.0625f, 0.25f}, EaseCase{Ease::InOutCubic, 0.0625f, 0.5f},
                      EaseCase{Ease::OutQuint, 0.7626953f, 0.96875f},
                      EaseCase{Ease::OutCirc, 0.6614378f, 0.8660254f},
                      EaseCase{Ease::OutBounce, 0.4726563f, 0.765625f},
                      EaseCase{Ease::InOutBack, -0.0996818f, 0.5f},
                      EaseCase{Ease::OutBack, 0.8174097f, 1.0876975f},
                      EaseCase{Ease::OutSine, 0.3826834f, 0.7071068f}),
    [](const auto& info) {
      // Builds the test name from the enum's own name table. Test names must be unique within the
      // suite, so two cases with the same ease would clash.
      for (const auto& [name, ease] : FwEnumNames(Ease{})) {
        if (ease == info.param.ease) return std::string(name);
      }
      return std::string("Unnamed");
    });

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, which relies on the curves lying without gaps between Linear and
  // InOutBounce. A curve added outside that span would go untested.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(ApplyEase(static_cast<Ease>(e), 0), 0.0f) << e;
    EXPECT_EQ(ApplyEase(static_cast<Ease>(e), 1), 1.0f) << e;
    // Progress past 1 is clamped, so a frame that overshoots the duration still lands on the end.
    EXPECT_EQ(ApplyEase(static_cast<Ease>(e), 1.5f), 1.0f) << e;
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  GaugeTo(gauge, 1, 1.0f);
  RunTo(30);
  // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75, where a linear default would give 0.5.
  EXPECT_NEAR(gauge->value, 0.75f, 1e-4);
}

// --- when a tween begins and ends -----------------------------------------------------

TEST_F(TweenTest, TweenMadeInAnUpdateStartsFromTheValueAtItsTweenPhaseAndEndsAfterItsDuration) {
  std::vector<int64_t> completed;
  // The start must be read in the tween phase, giving 5. Half way to 8 is then 6.5; a start read
  // when the tween was made would be 2 and give 5 at that point.
  At(5, [&] {
    tr->SetLocalPosition({2, 0, 0});
    DoLocalMoveX(tr, 8, 0.3f).SetEase(Ease::Linear).OnComplete(Mark(completed));
    tr->SetLocalPosition({5, 0, 0});  // later in the same frame: still before the tween phase
  });
  RunTo(5);
  EXPECT_EQ(tr->LocalPosition().x, 5.0f);  // progress 0 shown in frame 5
  RunTo(14);                               // 9 frames = 0.15 s: half way
  EXPECT_NEAR(tr->LocalPosition().x, 6.5f, 1e-4);
  RunTo(22);
  EXPECT_TRUE(completed.empty());
  RunTo(23);  // 18 frames = 0.3 s after frame 5
  EXPECT_EQ(tr->LocalPosition().x, 8.0f);
  EXPECT_EQ(completed, (std::vector<int64_t>{23}));
}

TEST_F(TweenTest, DelayHoldsTheStartUntilItIsOver) {
  std::vector<int64_t> completed;
  // The delay takes 12 frames and the tween 18, so it completes in frame 30. Elapsed and Duration
  // both leave the delay out.
  Tween t = GaugeTo(gauge, 10, 0.3f).SetDelay(0.2f).SetEase(Ease::Linear).OnComplete(Mark(completed));
  At(6, [&] { gauge->value = 4; });  // 0.1 s in: the tween has not taken its start yet
  RunTo(11);
  EXPECT_EQ(gauge->value, 4.0f);
  RunTo(21);  // 0.15 s past the delay
  // The start is the 4 written during the delay: 4 + (10 - 4) * 0.5 = 7 at 9 frames past it.
  EXPECT_NEAR(gauge->value, 7.0f, 1e-4);
  EXPECT_NEAR(t.Elapsed(), 0.15f, 1e-5);
  EXPECT_FLOAT_EQ(t.Duration(), 0.3f);
  RunTo(30);
  EXPECT_EQ(gauge->value, 10.0f);
  EXPECT_EQ(completed, (std::vector<int64_t>{30}));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstFrame) {
  std::vector<int64_t> completed;
  // The tween is made in the Update of frame 3 and is finished and removed in that frame's tween
  // phase, without waiting for a further frame.
  At(3, [&] { DoScale(tr, 4.0f, 0).OnComplete(Mark(completed)); });
  RunTo(3);
  EXPECT_EQ(tr->LocalScale(), Vector3(4));
  EXPECT_EQ(completed, (std::vector<int64_t>{3}));
  EXPECT_EQ(runtime.Get<TweenManager>().Count(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameClockTweensButNotRealTimeOnes) {
  Tween game = GaugeTo(gauge, 1, 0.3f);
  Tween real = DoLocalMoveX(tr, 1, 0.3f).SetRealTime();
  runtime.SetTimeScale(0);
  // Half a real second outlasts the 0.3 s real-time tween, which ends and goes, while the
  // game-clock tween stays playing at its start.
  runtime.RunFor(0.5);
  EXPECT_EQ(gauge->value, 0.0f);
  EXPECT_TRUE(game.IsPlaying());
  EXPECT_EQ(tr->LocalPosition().x, 1.0f);
  EXPECT_FALSE(real.IsActive());
  runtime.SetTimeScale(2);
  // At scale 2 these 0.15 real seconds are 0.3 s of game time, exactly what the held tween still
  // needs.
  runtime.RunFor(0.15);
  EXPECT_EQ(gauge->value, 1.0f);
  EXPECT_FALSE(game.IsActive());
}

// --- loops ----------------------------------------------------------------------------

struct LoopCase {
  LoopType type;
  float atQuarter;  // 0..1 over 0.1 s per loop, two loops: value at 0.05 s and 0.15 s, and at the end
  float atThreeQuarters;
  float end;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, TwoLoops) {
  const LoopCase c = GetParam();
  std::vector<int64_t> completed;
  Tween t = GaugeTo(gauge, 1, 0.1f).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete(Mark(completed));
  // The duration covers both loops, 2 * 0.1 s.
  EXPECT_FLOAT_EQ(t.Duration(), 0.2f);
  // Frame 3 is the middle of the first loop and frame 9 the middle of the second. There Restart
  // and Yoyo both read 0.5, and only the end tells them apart (1 against 0). Incremental adds the
  // first loop's gain of 1 and reads 1.5.
  RunTo(3);
  EXPECT_NEAR(gauge->value, c.atQuarter, 1e-4);
  RunTo(9);
  EXPECT_NEAR(gauge->value, c.atThreeQuarters, 1e-4);
  RunTo(12);
  EXPECT_EQ(gauge->value, c.end);
  EXPECT_EQ(completed, (std::vector<int64_t>{12}));
}

INSTANTIATE_TEST_SUITE_P(Types, LoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.5f, 0.5f, 1.0f},
                                           LoopCase{LoopType::Yoyo, 0.5f, 0.5f, 0.0f},
                                           LoopCase{LoopType::Incremental, 0.5f, 1.5f, 2.0f}),
                         [](const auto& info) {
                           switch (info.param.type) {
                             case LoopType::Restart: return std::string("Restart");
                             case LoopType::Yoyo: return std::string("Yoyo");
                             case LoopType::Incremental: return std::string("Incremental");
                           }
                           return std::string("Unnamed");
                         });

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsOnOddLoops) {
  GaugeTo(gauge, 1, 0.1f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  RunTo(3);
  const float forward = gauge->value;  // OutQuad(0.5)
  // The way back must retrace the curve: half way gives 0.75 again. Easing the return as a fresh
  // run from 1 to 0 would give 1 - 0.75 = 0.25.
  RunTo(9);                           // the same point of the curve on the way back
  EXPECT_NEAR(gauge->value, forward, 1e-4);
  EXPECT_NEAR(forward, 0.75f, 1e-4);
}

TEST_F(TweenTest, EndlessYoyoNeverCompletesAndKeepsSwingingBetweenStartAndEnd) {
  gauge->value = 2;
  bool completed = false;
  Tween t = GaugeTo(gauge, 4, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    completed = true;
  });
  // A loop is 6 frames, so 6000 frames end exactly at the start of a forward loop. Later checks
  // count from there.
  runtime.RunFrames(6000);  // 500 round trips
  // Each bound begins at the opposite end, so it reaches its expected value only if the gauge
  // really gets there. The 12 frames sampled make one full round trip.
  float low = 4, high = 2;
  for (int i = 0; i < 12; ++i) {
    runtime.Step(kDt);
    low = std::min(low, gauge->value);
    high = std::max(high, gauge->value);
  }
  EXPECT_NEAR(low, 2.0f, 1e-3);
  EXPECT_NEAR(high, 4.0f, 1e-3);
  // 15 frames past 6000 are one round trip plus 3 frames, half of a forward loop: 2 + 2 * 0.5 = 3.
  RunTo(6015);  // 0.05 s into a forward loop
  EXPECT_NEAR(gauge->value, 3.0f, 1e-3);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_TRUE(std::isinf(t.Duration()));
}

// --- sequences ----------------------------------------------------------------------------

TEST_F(TweenTest, SequencePiecesTakeTheirStartWhenReachedAndRunBackToBack) {
  // Three scale steps on the same value, each starting where the last one ended.
  tr->SetLocalScale(Vector3(1));
  std::vector<int64_t> completed;
  // Only the sequence is set to real time. Its pieces keep their default clock setting, yet must
  // move while the time scale is 0.
  Sequence seq = Sequence::Create().SetRealTime().OnComplete(Mark(completed));
  seq.Append(DoScale(tr, 1.5f, 0.1f).SetEase(Ease::Linear))
      .Append(DoScale(tr, 0.8f, 0.12f).SetEase(Ease::Linear))
      .Append(DoScale(tr, 1.0f, 0.1f).SetEase(Ease::Linear));
  EXPECT_NEAR(seq.Duration(), 0.32f, 1e-6);
  runtime.SetTimeScale(0);  // the sequence's clock rules its pieces
  RunTo(3);
  EXPECT_NEAR(tr->LocalScale().x, 1.25f, 1e-4);
  RunTo(6);
  EXPECT_NEAR(tr->LocalScale().x, 1.5f, 1e-4);
  RunTo(10);  // 0.0667 s into the second step
  // The second piece must start from 1.5, where the first ended, not from the scale of 1 at the
  // time it was appended.
  EXPECT_NEAR(tr->LocalScale().x, 1.5f - 0.7f * (0.0666667f / 0.12f), 1e-3);
  RunTo(19);
  EXPECT_TRUE(completed.empty());
  // 0.32 s is not a whole number of frames: frame 19 is at 0.3167 s and frame 20 at 0.3333 s, so
  // completion falls in frame 20.
  RunTo(20);
  EXPECT_EQ(tr->LocalScale(), Vector3(1));
  EXPECT_EQ(completed, (std::vector<int64_t>{20}));
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalsAndCallbacksLandOnTheirFrames) {
  std::vector<std::pair<std::string, int64_t>> events;
  // The text is copied into each callback because the parameter is gone once note returns; events
  // is shared by reference.
  auto note = [&](std::string what) { return [&events, what] { events.emplace_back(what, Time::FrameCount()); }; };
  Transform* other = GameObject::Create("Other")->GetTransform();
  Sequence seq = Sequence::Create();
  // Join starts B together with A, and the interval then counts from the end of the longer one, B.
  // The prepended 0.1 s moves everything added before it, so C goes from 0.05 to 0.15. The
  // callback inserted at 0 afterwards is not moved and runs in frame 1.
  seq.Append(GaugeTo(gauge, 1, 0.1f).OnComplete(note("A")))           // 0.1..0.2 after the prepend
      .Join(DoLocalMoveX(tr, 1, 0.2f).OnComplete(note("B")))           // 0.1..0.3
      .AppendInterval(0.1f)                                           // length 0.4
      .AppendCallback(note("call"))                                   // 0.4
      .Insert(0.05f, DoScale(other, 2.0f, 0.05f).OnComplete(note("C")))  // 0.15..0.2
      .PrependInterval(0.1f)
      .InsertCallback(0, note("first"));
  seq.OnComplete(note("done"));
  EXPECT_NEAR(seq.Duration(), 0.4f, 1e-6);

  RunTo(5);
  EXPECT_EQ(gauge->value, 0.0f);  // not reached yet
  EXPECT_EQ(tr->LocalPosition().x, 0.0f);
  At(8, [&] { other->SetLocalScale(Vector3(3)); });  // before C is reached: C starts from 3
  // Frame 10 is at 0.1667 s, a third of the way through C, so the scale is between its start of 3
  // and its end of 2.
  RunTo(10);
  EXPECT_GT(other->LocalScale().x, 2.0f);
  EXPECT_LT(other->LocalScale().x, 3.0f);
  RunTo(30);
  // A and C both end at 0.2 s, in frame 12, and are noted in the order they were added. In frame
  // 24 the sequence's own completion follows its last callback.
  EXPECT_EQ(events, (std::vector<std::pair<std::string, int64_t>>{
                        {"first", 1}, {"A", 12}, {"C", 12}, {"B", 18}, {"call", 24}, {"done", 24}}));
  EXPECT_EQ(gauge->value, 1.0f);
  EXPECT_EQ(other->LocalScale(), Vector3(2));
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsAndRunsCallsBothWays) {
  std::vector<int64_t> calls;
  Sequence seq = Sequence::Create().SetLoops(2, LoopType::Yoyo);
  seq.Append(DoLocalMoveX(tr, 1, 0.1f).SetEase(Ease::Linear))
      .Append(DoLocalMoveX(tr, 2, 0.1f).SetEase(Ease::Linear))
      .InsertCallback(0.15f, Mark(calls));
  // On the way back 0.25 s maps to 0.15 s on the timeline, half way through the second move, from
  // 1 to 2. It is also where the callback sits, so it runs in frame 9 going out and in frame 15
  // coming back.
  RunTo(15);  // 0.25 s: 0.05 s back from the end
  EXPECT_NEAR(tr->LocalPosition().x, 1.5f, 1e-4);
  RunTo(21);  // 0.35 s
  EXPECT_NEAR(tr->LocalPosition().x, 0.5f, 1e-4);
  RunTo(24);
  EXPECT_EQ(tr->LocalPosition().x, 0.0f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(calls, (std::vector<int64_t>{9, 15}));
}

TEST_F(TweenTest, RestartingSequenceRewindsItsPiecesAndRunsItsCallsEveryLoop) {
  std::vector<int64_t> calls;
  Sequence seq = Sequence::Create().SetLoops(3);
  seq.AppendCallback(Mark(calls)).Append(DoLocalMoveX(tr, 1, 0.1f).SetEase(Ease::Linear));
  RunTo(9);  // 0.05 s into the second loop
  EXPECT_NEAR(tr->LocalPosition().x, 0.5f, 1e-4);
  RunTo(18);
  EXPECT_EQ(tr->LocalPosition().x, 1.0f);
  // A callback at time 0 runs as each loop begins: in frame 1, then at 0.1 s and 0.2 s. The end of
  // the third loop in frame 18 begins no new one and adds no call.
  EXPECT_EQ(calls, (std::vector<int64_t>{1, 6, 12}));
}

TEST_F(TweenTest, SequenceEaseMapsItsWholeTimeline) {
  // One spin of several turns, cubic in-out over the whole sequence.
  tr->SetLocalEulerAngles({0, 0, 30});
  // The sum is -1380 degrees. Starting from 30 that ends at -1350, which is 90 after adding four
  // full turns. The turns must survive the tween, as a shortest-path rotation would drop them.
  const float degrees = -(360.0f * 3 + 360 - 45 * 2 + 30);
  Sequence seq = Sequence::Create().SetEase(Ease::InOutCubic);
  seq.Append(DoRotateAround(tr, {0, 0, 1}, degrees, 4.0f).SetEase(Ease::Linear));
  runtime.RunFor(2.0);
  // Half way in time is half way in angle for an in-out curve.
  const Quaternion half = AngleAxisDegrees(degrees / 2, {0, 0, 1}) * EulerDegrees({0, 0, 30});
  // A quaternion and its negative are the same rotation, so the dot product is compared by its
  // absolute value.
  EXPECT_NEAR(std::abs(glm::dot(tr->LocalRotation(), half)), 1.0f, 1e-4);
  runtime.RunFor(2.0);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_NEAR(tr->LocalEulerAngles().z, 90.0f, 1e-2);
}

TEST_F(TweenTest, SequenceEndingInAnEndlessTweenNeverCompletes) {
  bool completed = false;
  tr->SetLocalScale(Vector3(0));
  Sequence seq = Sequence::Create().SetRealTime().OnComplete([&] { completed = true; });
  // The scale takes 18 frames and the swing then runs without end. An endless piece comes last, as
  // nothing appended after it could be reached.
  seq.Append(DoScale(tr, 1.0f, 0.3f).SetEase(Ease::InOutBack))
      .Append(DoLocalRotate(tr, {0, 0, 20}, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo));
  RunTo(18);
  EXPECT_EQ(tr->LocalScale(), Vector3(1));
  RunTo(27);  // 0.15 s into the swing
  EXPECT_NEAR(tr->LocalEulerAngles().z, 10.0f, 1e-2);
  runtime.RunFrames(609);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(seq.IsPlaying());
  // Angles can read as just under 360 instead of just below 0. This maps them to the range -180 to
  // 180, so 359.9995 becomes -0.0005 and passes.
  const float z = std::fmod(tr->LocalEulerAngles().z + 180, 360.0f) - 180;
  EXPECT_TRUE(z >= -1e-3f && z <= 20.001f) << z;
}

TEST_F(TweenTest, SequenceInsideASequencePlaysInPlaceAndAKeptSequenceReplays) {
  std::vector<int64_t> calls;
  Sequence inner = Sequence::Create().SetLoops(2);
  inner.Append(DoLocalMoveX(tr, 1, 0.1f).SetEase(Ease::Linear)).AppendCallback(Mark(calls));
  Sequence outer = Sequence::Create().SetAutoKill(false);
  // The inner sequence counts with both its loops: 0.1 + 2 * 0.1 + 0.1 = 0.4 s. Its callback
  // closes each loop, at 0.2 s and 0.3 s, hence frames 12 and 18.
  outer.AppendInterval(0.1f).Append(inner).Append(GaugeTo(gauge, 1, 0.1f).SetEase(Ease::Linear));
  EXPECT_NEAR(outer.Duration(), 0.4f, 1e-6);
  RunTo(9);  // 0.05 s into the inner's first loop
  EXPECT_NEAR(tr->LocalPosition().x, 0.5f, 1e-4);
  RunTo(15);  // and into its second
  EXPECT_NEAR(tr->LocalPosition().x, 0.5f, 1e-4);
  EXPECT_EQ(gauge->value, 0.0f);
  RunTo(21);
  EXPECT_EQ(tr->LocalPosition().x, 1.0f);
  EXPECT_NEAR(gauge->value, 0.5f, 1e-4);
  RunTo(24);
  EXPECT_EQ(calls, (std::vector<int64_t>{12, 18}));
  EXPECT_TRUE(outer.IsComplete());
  // The inner sequence was not told to stay, but lives on because the outer that holds it is kept.
  EXPECT_TRUE(inner.IsActive());
  EXPECT_TRUE(inner.IsComplete());
  // Restart puts both pieces back to their starts at once, before any frame. Frame 33 is then 9
  // frames in, the same point as frame 9.
  outer.Restart();
  EXPECT_EQ(tr->LocalPosition().x, 0.0f);
  EXPECT_EQ(gauge->value, 0.0f);
  RunTo(33);
  EXPECT_NEAR(tr->LocalPosition().x, 0.5f, 1e-4);
  EXPECT_TRUE(outer.IsPlaying());
}

TEST_F(TweenTest, FillingASequenceLateOrWithARunningTweenIsRefused) {
  Tween running = GaugeTo(gauge, 1, 1.0f);
  // This step makes the tween begin on its own, after which a sequence may no longer take it.
  // Refusal leaves it playing as before.
  runtime.Step(kDt);
  Sequence seq = Sequence::Create().AppendInterval(1);
  seq.Append(running);
  EXPECT_TRUE(log->ContainsPart("Sequence.Append: the tween is already running on its own"));
  EXPECT_TRUE(running.IsPlaying());
  seq.Append(seq);
  EXPECT_TRUE(log->ContainsPart("Sequence.Append: a sequence cannot hold itself"));
  // Once stepped, the sequence has begun and its layout is fixed. Its 1 s interval keeps it alive,
  // so the refusal comes from having begun and not from having ended.
  runtime.Step(kDt);
  seq.Append(DoScale(tr, 2.0f, 0.1f));
  EXPECT_TRUE(log->ContainsPart("Sequence.Append: the sequence has already begun"));
}

TEST_F(TweenTest, TweensInsideASequenceAreDrivenOnlyByIt) {
  Tween piece = DoLocalMoveX(tr, 1, 0.1f).SetEase(Ease::Linear);
  Sequence seq = Sequence::Create().SetDelay(0.1f);
  seq.Append(piece);
  // Appending hands the piece over: the manager counts the sequence alone. The piece's handle
  // stays active but cannot kill it.
  EXPECT_EQ(runtime.Get<TweenManager>().Count(), 1u);
  piece.Kill();
  EXPECT_TRUE(log->ContainsPart("tween: Kill ignored on a tween inside a sequence"));
  // The sequence's delay of 6 frames holds its piece too, so frame 5 shows no movement and frame 9
  // is half way.
  RunTo(5);
  EXPECT_EQ(tr->LocalPosition().x, 0.0f);
  RunTo(9);
  EXPECT_NEAR(tr->LocalPosition().x, 0.5f, 1e-4);
  EXPECT_TRUE(piece.IsActive());
  RunTo(12);
  EXPECT_FALSE(piece.IsActive());
  EXPECT_FALSE(seq.IsActive());
}

// --- targets, kill and complete ----------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutCompletion) {
  bool completed = false, seqCompleted = false, called = false;
  int kills = 0;
  DoScale(tr, 3.0f, 0.3f).OnComplete([&] { completed = true; }).OnKill([&] { ++kills; });
  Sequence seq = Sequence::Create().OnComplete([&] { seqCompleted = true; });
  seq.Append(GaugeTo(gauge, 5, 0.2f)).AppendCallback([&] { called = true; });
  runtime.RunFrames(5);
  // Both tweens are 5 frames in and unfinished. The scale tween reports a kill, not a completion,
  // and the sequence ends because one of its pieces has lost its target, so its later callback is
  // not reached.
  Destroy(go);
  runtime.RunFrames(30);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(seqCompleted);
  EXPECT_FALSE(called);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(runtime.Get<TweenManager>().Count(), 0u);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCompletesOnce) {
  int completes = 0, kills = 0;
  Tween t = DoLocalMove(tr, {1, 2, 3}, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  runtime.RunFrames(3);
  // The jump and the callback happen inside this call. The tween is gone afterwards, so the second
  // Complete and the Kill with completion have nothing left to act on.
  t.Complete();
  EXPECT_EQ(tr->LocalPosition(), Vector3(1, 2, 3));
  t.Complete();
  t.Kill(true);
  runtime.RunFrames(3);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteBeforeTheFirstFrameStillTakesTheStart) {
  gauge->value = 2;
  Tween t = GaugeTo(gauge, 6, 1.0f).SetLoops(2, LoopType::Yoyo);
  // The end of two yoyo loops is the start value, so Complete has to read the gauge's 2 first,
  // though no frame has run.
  t.Complete();  // two loops of yoyo end where they began
  EXPECT_EQ(gauge->value, 2.0f);
}

TEST_F(TweenTest, KillLeavesTheValueKillWithCompleteFinishesIt) {
  bool firstCompleted = false, secondCompleted = false;
  Tween first = GaugeTo(gauge, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { firstCompleted = true; });
  Tween second = DoLocalMoveY(tr, 4, 1.0f).OnComplete([&] { secondCompleted = true; });
  RunTo(30);
  first.Kill();
  second.Kill(true);
  // 40 more frames would carry the first tween past its end at frame 60, so a value still at 5
  // means it really stopped at half way.
  runtime.RunFrames(40);
  EXPECT_NEAR(gauge->value, 5.0f, 1e-3);
  EXPECT_FALSE(firstCompleted);
  EXPECT_EQ(tr->LocalPosition(), Vector3(0, 4, 0));
  EXPECT_TRUE(secondCompleted);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, KeptTweenCanBeRestartedAndRewound) {
  int completes = 0;
  Tween t = GaugeTo(gauge, 1, 0.1f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completes; });
  RunTo(6);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  // The start is written back at once. The second run begins from frame 6, is half way in frame 9
  // and completes again in frame 12.
  t.Restart();
  EXPECT_EQ(gauge->value, 0.0f);
  RunTo(9);
  EXPECT_NEAR(gauge->value, 0.5f, 1e-4);
  RunTo(12);
  EXPECT_EQ(completes, 2);
  // Unlike Restart, Rewind goes back to the start and stays there: ten frames, longer than the
  // tween, leave the gauge at 0. The tween is still held until it is killed.
  t.Rewind();
  runtime.RunFrames(10);
  EXPECT_EQ(gauge->value, 0.0f);
  EXPECT_TRUE(t.IsActive());
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayGoesOn) {
  Tween t = GaugeTo(gauge, 1, 0.1f).SetEase(Ease::Linear);
  RunTo(3);
  t.Pause();
  // Far more frames than the tween had left. Paused time must not count, so the last 3 frames
  // after Play finish it.
  runtime.RunFrames(20);
  EXPECT_NEAR(gauge->value, 0.5f, 1e-4);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  runtime.RunFrames(3);
  EXPECT_EQ(gauge->value, 1.0f);
}

TEST_F(TweenTest, HandleOfAGoneTweenIsInertEvenWhenItsSlotIsReused) {
  Tween old = GaugeTo(gauge, 1, 0.1f);
  old.Kill();
  Tween fresh = DoScale(tr, 2.0f, 0.1f);
  // The new tween takes over the freed slot, so the index alone cannot tell the two apart. Calls
  // through the old handle must not reach it: SetLoops(3) would turn its duration into 0.3, and
  // Pause would stop it.
  EXPECT_EQ(fresh.Id().index, old.Id().index);
  old.Kill();
  old.SetLoops(3).SetEase(Ease::Linear).Pause();
  old.Complete();
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(old.Duration(), 0.0f);
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_FLOAT_EQ(fresh.Duration(), 0.1f);
  Tween none;
  none.Kill();
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, KillTweensOfTakesItsTweensAndTheSequencesDrivingThem) {
  Transform* other = GameObject::Create("Other")->GetTransform();
  bool completed = false;
  DoScale(tr, 2.0f, 1.0f);
  DoLocalMoveX(tr, 2, 1.0f);
  Sequence seq = Sequence::Create();
  seq.Append(DoScale(other, 2.0f, 0.5f)).Append(DoLocalRotate(tr, {0, 90, 0}, 0.5f));
  Tween kept = DoScale(other, 3.0f, 1.0f).OnComplete([&] { completed = true; });
  // Two tweens on tr and one sequence make 3. The sequence goes as a whole although its first
  // piece drives another transform, because a later piece drives tr.
  EXPECT_EQ(KillTweensOf(tr), 3);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(kept.IsActive());
  // Only the free tween on other is counted, since the sequence that also drove it is already
  // gone. With completion asked for, it jumps to its end of 3.
  EXPECT_EQ(KillTweensOf(other, true), 1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(other->LocalScale(), Vector3(3));
}

// SetTarget only names what the tween is killed by: a tween named after an object of
// another type still writes the transform it was made for.
TEST_F(TweenTest, ATweenNamedAfterAnotherObjectStillWritesItsOwn) {
  DoScale(tr, 2.0f, 1.0f).SetTarget(gauge);
  // 70 frames leave room to spare for the 60 the tween needs.
  RunTo(Time::FrameCount() + 70);
  EXPECT_EQ(tr->LocalScale(), Vector3(2));
  Tween named = DoScale(tr, 3.0f, 1.0f).SetTarget(gauge);
  // The kill finds the tween by the gauge it was named after. No frame has passed since it was
  // made, so the scale stays at 2.
  EXPECT_EQ(KillTweensOf(gauge), 1);
  EXPECT_FALSE(named.IsActive());
  EXPECT_EQ(tr->LocalScale(), Vector3(2));
}

TEST_F(TweenTest, KilledFromItsOwnUpdateOrCompleteIsSafe) {
  int updates = 0, kills = 0;
  // Declared before it is assigned so that the callback can capture the handle by reference and
  // use it once the tween runs.
  Tween self;
  self = GaugeTo(gauge, 1, 0.5f).OnUpdate([&] {
    ++updates;
    self.Kill();
    self.Kill(true);
    self.SetEase(Ease::Linear);
  }).OnKill([&] { ++kills; });
  Tween other;
  other = DoScale(tr, 2.0f, 0.1f).OnComplete([&] {
    other.Kill();
    other.Complete();
  });
  Sequence seq = Sequence::Create();
  // The callback sits at time 0 and completes the sequence while it is being played. The move
  // after it must still be taken to its end, hence x = 5 below.
  seq.AppendCallback([&] { seq.Kill(true); }).Append(DoLocalMoveX(tr, 5, 0.2f));
  runtime.RunFrames(20);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(tr->LocalScale(), Vector3(2));
  EXPECT_EQ(tr->LocalPosition().x, 5.0f);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsThatPhaseAndKeepsExactTime) {
  std::vector<int64_t> completed;
  GaugeTo(gauge, 1, 0.1f).OnComplete([&] {
    // Made in frame 6, it shows progress 0 in that frame and must not be charged with the frame's
    // time. Frame 15 is half way and frame 24, 18 frames on, is the end.
    DoLocalMoveX(tr, 3, 0.3f).SetEase(Ease::Linear).OnComplete(Mark(completed));
    // Many more, so the manager's list grows while it is being walked.
    for (int i = 0; i < 100; ++i) DoScale(tr, 1.0f, 0.05f);
  });
  RunTo(6);
  EXPECT_EQ(tr->LocalPosition().x, 0.0f);
  RunTo(15);
  EXPECT_NEAR(tr->LocalPosition().x, 1.5f, 1e-4);
  RunTo(30);
  EXPECT_EQ(completed, (std::vector<int64_t>{24}));
  EXPECT_EQ(runtime.Get<TweenManager>().Count(), 0u);
}

// --- values -------------------------------------------------------------------------------

TEST_F(TweenTest, GenericValuesInterpolateAndIntsCountInWholeSteps) {
  struct Values {
    int count = 0;
    Vector2 v2{0};
    Vector4 v4{0};
    Color color = Color::Black();
  } values;
  // These getters and setters capture the local struct and name no target object, so values must
  // outlive the frames in which the tweens run.
  To([&] { return values.count; }, [&](int v) { values.count = v; }, 10, 1.0f).SetEase(Ease::Linear);
  To([&] { return values.v2; }, [&](Vector2 v) { values.v2 = v; }, Vector2(2, -2), 1.0f);
  To([&] { return values.v4; }, [&](Vector4 v) { values.v4 = v; }, Vector4(1, 2, 3, 4), 1.0f);
  To([&] { return values.color; }, [&](Color c) { values.color = c; }, Color{1, 0.5f, 0.25f, 0}, 1.0f)
      .SetEase(Ease::Linear);
  RunTo(20);
  EXPECT_EQ(values.count, 3);  // 3.33 rounds down
  RunTo(33);
  EXPECT_EQ(values.count, 6);  // 5.5 rounds up
  EXPECT_NEAR(values.color.g, 0.275f, 1e-4);
  // Black starts with alpha 1 and the end has 0, so at frame 33 (0.55 of the way) alpha is 1 -
  // 0.55 = 0.45.
  EXPECT_NEAR(values.color.a, 0.45f, 1e-4);
  RunTo(60);
  EXPECT_EQ(values.count, 10);
  EXPECT_EQ(values.v2, Vector2(2, -2));
  EXPECT_EQ(values.v4, Vector4(1, 2, 3, 4));
  EXPECT_EQ(values.color, (Color{1, 0.5f, 0.25f, 0}));
}

TEST_F(TweenTest, TransformShortcutsMoveTheRightValues) {
  GameObject* parent = GameObject::Create("Parent");
  // The offset parent separates world from local movement: the child reaches world x = 4 at local
  // x = 4 - 10 = -6.
  parent->GetTransform()->SetLocalPosition({10, 0, 0});
  GameObject* child = GameObject::Create("Child", parent);
  Transform* c = child->GetTransform();
  tr->SetLocalPosition({1, 2, 3});
  tr->SetLocalEulerAngles({0, 0, 350});
  DoLocalMoveY(tr, 7, 0.2f);
  DoMove(c, {4, 5, 6}, 0.2f);
  DoLocalRotate(tr, {0, 0, 20}, 0.2f).SetEase(Ease::Linear);  // the short way: through 0
  RunTo(6);
  // From 350 to 20 is 30 degrees by way of 0, so half way is 365, read as 5. Turning the long way
  // round would give 185.
  EXPECT_NEAR(tr->LocalEulerAngles().z, 5.0f, 1e-2);
  RunTo(12);
  EXPECT_EQ(tr->LocalPosition(), Vector3(1, 7, 3));
  EXPECT_NEAR(c->Position().x, 4.0f, 1e-5);
  EXPECT_NEAR(c->LocalPosition().x, -6.0f, 1e-5);
  EXPECT_NEAR(tr->LocalEulerAngles().z, 20.0f, 1e-3);
}

TEST_F(TweenTest, YoyoRotationSwingsBetweenItsAngles) {
  DoLocalRotate(tr, {0, 0, 20}, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetRealTime();
  runtime.SetTimeScale(0);
  runtime.RunFor(0.25);
  EXPECT_NEAR(tr->LocalEulerAngles().z, 10.0f, 1e-2);
  runtime.RunFor(0.25);
  EXPECT_NEAR(tr->LocalEulerAngles().z, 20.0f, 1e-2);
  runtime.RunFor(0.5);
  // Back at the start the angle may read as slightly under 360, so it is mapped to the range
  // around 0 before the comparison.
  EXPECT_NEAR(std::fmod(tr->LocalEulerAngles().z + 180, 360.0f) - 180, 0.0f, 1e-2);
}

TEST_F(TweenTest, MissingTargetsAreReported) {
  // Bad input gives back a handle that is not active and logs an error naming the shortcut. A zero
  // axis is refused in the same way, as it gives no direction to turn about.
  EXPECT_FALSE(DoScale(nullptr, 1.0f, 1.0f).IsActive());
  EXPECT_TRUE(log->Contains("tween: DoScale was given no transform"));
  EXPECT_FALSE(DoRotateAround(tr, {0, 0, 0}, 90, 1.0f).IsActive());
  EXPECT_TRUE(log->Contains("tween: DoRotateAround was given a zero axis"));
}

}  // namespace
}  // namespace fw
