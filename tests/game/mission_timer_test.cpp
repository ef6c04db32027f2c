// The mission timer: what the in-game panel shows, how it counts and what it does at
// the end — in the real game scene, reached the way a player reaches it.
#include <gtest/gtest.h>

#include <string>

#include "game/road_fixture.h"

namespace fareway::testing {
namespace {

// Runs the real game scene and follows the mission timer through its time field, the panel's text
// and the loss. Tests write Timer()->time to reach a value without waiting for it, then run
// frames. A frame shows the time before it subtracts, so the text belongs to the value the frame
// began with. Once the time is used up the loss is raised a single time and counting ends.
class MissionTimerTest : public RoadTest {};

struct ShownTime {
  float time;
  const char* shown;
};

class MissionTimerTextTest : public RoadTest, public ::testing::WithParamInterface<ShownTime> {};

// Each frame shows the time before counting it down, rounded to the nearest whole
// second with halves to the even neighbour.
TEST_P(MissionTimerTextTest, ShowsTheSecondsLeftRoundedHalfToEven) {
  Play();
  // Written after Play, so the next frame shows exactly this value.
  Timer()->time = GetParam().time;
  Frames(1);
  EXPECT_EQ(TimeText(), GetParam().shown);
}

// 2.5 goes down to 2 and 3.5 up to 4; rounding halves upwards would give 3 for the first.
INSTANTIATE_TEST_SUITE_P(Times, MissionTimerTextTest,
                         ::testing::Values(ShownTime{2.5f, "Time:2"}, ShownTime{3.5f, "Time:4"},
                                           ShownTime{100, "Time:100"}, ShownTime{0.4f, "Time:0"},
                                           ShownTime{149.6f, "Time:150"}, ShownTime{7.49f, "Time:7"}),
                         // 149.6 s -> "At149_60s"
                         [](const auto& info) {
                           // Test names take only letters, digits and underscores, so the point
                           // becomes an underscore. Adding 0.5 makes the cast round: 7.49 gives
                           // 749, split into 7 and 49, while 100 leaves a part of 0, padded to
                           // "_00".
                           const int hundredths = static_cast<int>(info.param.time * 100 + 0.5f);
                           const int part = hundredths % 100;
                           return "At" + std::to_string(hundredths / 100) + (part < 10 ? "_0" : "_") +
                                  std::to_string(part) + "s";
                         });

TEST_F(MissionTimerTest, StartsAtAHundredAndCountsDownWithTheGameClock) {
  EnterGame();
  EXPECT_EQ(TimeText(), "") << "nothing is shown before the first frame";
  Frames(1);
  EXPECT_EQ(TimeText(), "Time:100");
  Wait(10);
  EXPECT_NEAR(Timer()->time, 90, 0.05);
  EXPECT_EQ(TimeText(), "Time:90");
}

TEST_F(MissionTimerTest, AChinesePlayerReadsTheChineseLabel) {
  Play({}, "zh-CN");
  EXPECT_EQ(TimeText(), "时间:100");
}

TEST_F(MissionTimerTest, ATimerOfZeroLosesOnTheFirstFrameWithoutShowingTheTime) {
  EnterGame();
  Timer()->time = 0;
  // Taken before the losing frame, so the sound and panel counts leave out what entering the scene
  // recorded.
  const size_t mark = Mark();
  Frames(1);
  EXPECT_TRUE(Shown("LostPanel"));
  EXPECT_FALSE(Shown("WinPanel"));
  EXPECT_EQ(TimeText(), "");
  EXPECT_EQ(harness->LogCount("游戏失败"), 1u);
  EXPECT_EQ(Count("sound", "clip", "Sounds/Lost", mark), 1u);
  Wait(2);
  EXPECT_EQ(harness->LogCount("游戏失败"), 1u) << "once the loss is shown the timer stops";
  EXPECT_EQ(Count("panel", "name", "LostPanel", mark), 2u) << "created, then shown once";
}

TEST_F(MissionTimerTest, RunningOutLosesOnceAndStopsCounting) {
  Play();
  Timer()->time = 0.5f;
  Wait(0.55);
  EXPECT_TRUE(Shown("LostPanel"));
  const float after = Timer()->time;
  EXPECT_LE(after, 0);
  Wait(1);
  // Compared exactly, because a stopped timer may not subtract even one more frame.
  EXPECT_EQ(Timer()->time, after);
  EXPECT_EQ(harness->LogCount("游戏失败"), 1u);
}

TEST_F(MissionTimerTest, PausedTimeDoesNotMove) {
  Play();
  // Leaves about 96.8, shown as 97, so a running clock would change both the field and the text
  // during the pause.
  Wait(3.2);
  Press("GamePanel/pauseBtn");
  Frames(1);
  ASSERT_TRUE(Shown("PausePanel"));
  const float paused = Timer()->time;
  const std::string shown = TimeText();
  Wait(5);
  EXPECT_EQ(Timer()->time, paused);
  EXPECT_EQ(TimeText(), shown);
  ASSERT_EQ(harness->Click("PausePanel/resumeBtn"), std::nullopt);
  Wait(2);
  EXPECT_NEAR(Timer()->time, paused - 2, 0.05) << "counts on once resumed";
}

}  // namespace
}  // namespace fareway::testing
