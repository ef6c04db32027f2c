// The start and loading panels: the picture request, the staged bar that starts
// only with the picture's answer, their ad calls and the hand-over to the next scene.
// The host answers nothing by itself here, so each test says when the picture comes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/sprite.h"
#include "host/client_ide_message.h"
#include "ui/menus/load_panel.h"
#include "ui/menus/start_panel.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

// The tests in this file start from these options, except the built-in host one, which repeats the
// store entry but leaves manualHost off so that the host answers by itself.
testing::HarnessOptions QuietHost() { return {.manualHost = true, .store = {{"DrevanPackGetState", 1}}}; }

// Frames until the game has sent the command; false after `seconds`.
bool RunUntilSent(testing::GameHarness& game, const std::string& name, const std::string& param,
                  double seconds = 10) {
  // The deadline is kept on the runtime's unscaled clock, the same one AnswerPicture reports, so
  // times taken around both helpers can be subtracted.
  const double end = game.Runtime().GetTime().unscaledTime + seconds;
  // The count is looked at before a frame is run, so a command that is already counted returns
  // true at once and the clock stays where it was.
  while (game.SentCount(name, param) == 0) {
    if (game.Runtime().GetTime().unscaledTime >= end) return false;
    game.Frames(1);
  }
  return true;
}

// The host's picture answer, run before the next frame; returns the time it ran at.
double AnswerPicture(testing::GameHarness& game, const std::string& answer) {
  game.Host("callImgArr", answer);
  game.Frames(1);
  // Read after the one frame that carries the answer, which makes that frame the zero point for
  // the timings below.
  return game.Runtime().GetTime().unscaledTime;
}

// From launch to the hub, answering the start and hub pictures with the defaults.
void ToTheHub(testing::GameHarness& game) {
  game.Boot();
  // A failed ASSERT_ returns from this helper only, not from the test that called it; gtest also
  // requires the helper to return void for this.
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "1"));
  // The answer opens with the index that was asked for. Nothing follows the second underscore, so
  // the receiver's default picture is used.
  AnswerPicture(game, "1_NVO_");
  // The bar runs between the answer and the new scene, so this limit has to stay above the bar's
  // time, 3.2 seconds at a loadSpeed of 1.
  ASSERT_TRUE(game.WaitForScene("MenuScene", 5));
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "3"));
  AnswerPicture(game, "3_NVO_");
}

// From the hub's play button to the loading panel's picture request.
void ToTheGarageLoading(testing::GameHarness& game) {
  ToTheHub(game);
  ASSERT_EQ(game.Click("MainPanel/playOneBtn"), std::nullopt);
  ASSERT_TRUE(game.WaitForScene("LoadGarageScene", 1));
  // The request is left unanswered on purpose: the caller can still change the panel before its
  // own answer starts the bar.
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "2"));
}

struct BarCase {
  const char* name;
  bool loadingPanel;  // the loading panel of "LoadGarageScene", or the start panel
  float loadSpeed;
  double seconds;  // from the picture's answer to the full bar: 0.2 + 1 + 2 x loadSpeed
  const char* next;
};

// Carries the parameter only; the harness is built in the test body, so no state passes from case
// to case.
class MenusLoadingBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(MenusLoadingBarTest, TheBarIsFullAFixedTimeAfterThePicture) {
  const BarCase& c = GetParam();
  testing::GameHarness game{QuietHost()};
  std::string answer;
  if (c.loadingPanel) {
    ToTheGarageLoading(game);
    // Set once the panel exists and before the answer, because the answer is what starts the timed
    // run.
    UIManager::Instance().GetPanel<LoadPanel>()->loadSpeed = c.loadSpeed;
    answer = "2_NVO_";
  } else {
    game.Boot();
    ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "1"));
    UIManager::Instance().GetPanel<StartPanel>()->loadSpeed = c.loadSpeed;
    answer = "1_NVO_";
  }
  // On the loading case the start panel has already sent 144 on the way to the hub; without
  // clearing, the zero expected below would fail.
  game.ClearEvents();
  game.Wait(2);  // nothing moves before the answer
  EXPECT_EQ(game.SentCount("ADShowNative", "144"), 0u);

  const double answeredAt = AnswerPicture(game, answer);
  ASSERT_TRUE(RunUntilSent(game, "ADShowNative", "144"));
  // The clock is only seen at frame ends, so a frame and a half at 60 frames a second, 0.025
  // seconds, is allowed: 3.2 passes from 3.175 to 3.225.
  EXPECT_NEAR(game.Runtime().GetTime().unscaledTime - answeredAt, c.seconds, 1.5 / 60);
  EXPECT_TRUE(game.WaitForScene(c.next, 0.1));
}

// Only the two stages scale with loadSpeed: 0.2 + 1 + 2 x 1 = 3.2, and 0.2 + 1 + 2 x 2 = 5.2. Two
// speeds per panel tell the scaled part from the fixed part.
INSTANTIATE_TEST_SUITE_P(Cases, MenusLoadingBarTest,
                         ::testing::Values(BarCase{"Start", false, 1.0f, 3.2, "MenuScene"},
                                           BarCase{"StartAtSpeedTwo", false, 2.0f, 5.2, "MenuScene"},
                                           BarCase{"Loading", true, 1.0f, 3.2, "GarageScene"},
                                           BarCase{"LoadingAtSpeedTwo", true, 2.0f, 5.2, "GarageScene"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one run along its timeline from the answer: the wait ends at 0.2, the fade at 1.2, and
// only then does the slider leave zero.
TEST(MenusLoadingTest, TheLabelAndTheFillAreOpaqueTogether) {
  testing::GameHarness game{QuietHost()};
  game.Boot();
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "1"));
  StartPanel* start = UIManager::Instance().GetPanel<StartPanel>();
  EXPECT_FALSE(start->slider->GetGameObject()->ActiveSelf()) << "the bar is hidden until the wait is over";
  EXPECT_EQ(start->loadText->color.a, 0.0f);

  const double answeredAt = AnswerPicture(game, "1_NVO_");
  // 0.05 seconds past the 0.2 second wait, enough for the bar to be shown while the fade has
  // hardly begun.
  game.Wait(0.25);
  EXPECT_TRUE(start->slider->GetGameObject()->ActiveSelf());
  while (game.Runtime().GetTime().unscaledTime < answeredAt + 1.1) game.Frames(1);
  // At 1.1 the fade has used 0.9 of its second, so both alphas must still be short of 1.
  EXPECT_LT(start->loadText->color.a, 1.0f);
  EXPECT_LT(start->fillImg->color.a, 1.0f);
  EXPECT_FLOAT_EQ(start->slider->Value(), 0.0f) << "the bar moves once the fill is in";
  // Moves the clock from 1.1 to the end of the fade at 1.2, with a frame and a half more for
  // rounding to whole frames.
  game.Wait(0.1 + 1.5 / 60);
  EXPECT_FLOAT_EQ(start->loadText->color.a, 1.0f);
  EXPECT_FLOAT_EQ(start->fillImg->color.a, 1.0f);
  while (game.Runtime().GetTime().unscaledTime < answeredAt + 1.7) game.Frames(1);
  // 1.7 - 1.2 = 0.5 seconds into a stage of one second. The wide bounds check the progress without
  // fixing the exact value.
  EXPECT_GT(start->slider->Value(), 0.3f) << "half way through the first stage";
  EXPECT_LT(start->slider->Value(), 0.6f);
}

TEST(MenusLoadingTest, TheStartPanelShowsTheSplashTheLoadingPanelItsOwnRoad) {
  testing::GameHarness game{QuietHost()};
  game.Boot();
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "1"));
  StartPanel* start = UIManager::Instance().GetPanel<StartPanel>();
  EXPECT_EQ(start->bgImg->color, fw::Color::Black());
  AnswerPicture(game, "1_NVO_");  // the receiver's default picture 1
  EXPECT_TRUE(game.Logged("已获得图片"));
  EXPECT_EQ(start->bgImg->sprite, fw::LoadResource<fw::Sprite>("Textures/Backgrounds/Start"));
  EXPECT_EQ(start->bgImg->color, fw::Color::White());

  ASSERT_TRUE(game.WaitForScene("MenuScene", 5));
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "3"));
  AnswerPicture(game, "3_NVO_");
  ASSERT_EQ(game.Click("MainPanel/playOneBtn"), std::nullopt);
  ASSERT_TRUE(game.WaitForScene("LoadGarageScene", 1));
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "2"));
  LoadPanel* loading = UIManager::Instance().GetPanel<LoadPanel>();
  EXPECT_EQ(loading->bgImg->color, fw::Color::Black()) << "black until the answer";
  AnswerPicture(game, "2_NVO_");  // default picture 2 is none
  EXPECT_TRUE(game.Logged("未获得加载页面图片"));
  // With no default for index 2 the panel falls back to its own background, and it must turn white
  // as well, since a black tint would hide the sprite.
  EXPECT_EQ(loading->bgImg->sprite, fw::LoadResource<fw::Sprite>("Textures/Backgrounds/Loading"));
  EXPECT_EQ(loading->bgImg->color, fw::Color::White());
  // Having no loading picture is an ordinary case: it is logged, but not as an error.
  EXPECT_FALSE(game.LoggedError());
}

TEST(MenusLoadingTest, WithoutAPictureTheStartScreenIsBlackAndTheBarStillRuns) {
  testing::GameHarness game{QuietHost()};
  game.Boot();
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "1"));
  // Slot 0 belongs to index 1. It is emptied after the request and before the answer, so the
  // answer finds no default to fall back on.
  ClientIdeMessage::Instance()->customizeImgArr.at(0) = nullptr;
  AnswerPicture(game, "1_NVO_");
  EXPECT_TRUE(game.Logged("未获得开始页面图片"));
  StartPanel* start = UIManager::Instance().GetPanel<StartPanel>();
  EXPECT_EQ(start->bgImg->color, fw::Color::Black());
  EXPECT_EQ(start->bgImg->sprite, nullptr);
  // The full 3.2 second bar plus 0.1 to spare: a missing picture must not lengthen the run.
  EXPECT_TRUE(game.WaitForScene("MenuScene", 3.3));
}

// A refused picture answer still answers the start panel, with its default picture:
// the host answers once, and the bar would otherwise never start.
TEST(MenusLoadingTest, ARefusedPictureStillLetsTheStartScreenGoOn) {
  testing::GameHarness game{QuietHost()};
  game.Boot();
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "1"));
  // An asterisk is not in the base64 alphabet, so this text cannot be decoded.
  AnswerPicture(game, "1_NVO_not*base64");
  EXPECT_TRUE(game.Logged("已获得图片"));
  EXPECT_EQ(UIManager::Instance().GetPanel<StartPanel>()->bgImg->sprite,
            fw::LoadResource<fw::Sprite>("Textures/Backgrounds/Start"));
  EXPECT_TRUE(game.WaitForScene("MenuScene", 3.3));
}

TEST(MenusLoadingTest, TheBuiltInHostsPictureOverTheCapStillLetsTheStartScreenGoOn) {
  // The process id keeps test processes running side by side from sharing, and deleting, one file.
  const auto file = std::filesystem::temp_directory_path() / ("fareway_big_start_" + std::to_string(::getpid()));
  {
    // The inner block closes the stream, so the whole file is on disk before the host is started
    // with it.
    std::ofstream big(file, std::ios::binary);  // 9 MiB, a PNG by its signature
    big << "\x89PNG\r\n\x1a\n";
    // Seeking and writing one last byte gives 9 x 1048576 = 9437184 bytes, above the 8388608 byte
    // cap, without writing out the middle.
    big.seekp((9 << 20) - 1);
    big.put('\0');
  }
  testing::HarnessOptions options{.store = {{"DrevanPackGetState", 1}}};
  options.hostConfig.images[1] = file;
  testing::GameHarness game{options};
  game.Boot();
  const bool reached = game.WaitForScene("MenuScene", 5);
  // The result is kept and checked only after this, so the file goes away whether or not the scene
  // was reached.
  std::filesystem::remove(file);
  EXPECT_TRUE(reached);
  EXPECT_TRUE(game.Logged("Image answer for index 1 refused: the image is over 8388608 bytes decoded"));
}

TEST(MenusLoadingTest, TheStartPanelsAdsAndHandOver) {
  testing::GameHarness game{QuietHost()};
  game.Boot();
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "1"));
  using Cmd = std::pair<std::string, std::string>;
  // One local copy, so the three iterators below belong to the same sequence and can be compared
  // for order.
  const auto sent = game.Sent();
  const auto home = std::find(sent.begin(), sent.end(), Cmd{"ADShowNative", "106"});
  const auto load = std::find(sent.begin(), sent.end(), Cmd{"ADShowNative", "102"});
  const auto picture = std::find(sent.begin(), sent.end(), Cmd{"CustomizeImg", "1"});
  ASSERT_NE(home, sent.end());
  EXPECT_LT(home, load) << "ShowPanel runs before Init";
  // Fails too if 102 was never sent: load would then be the end, which lies past picture.
  EXPECT_LT(load, picture);

  AnswerPicture(game, "1_NVO_");
  ASSERT_TRUE(RunUntilSent(game, "ADShowNative", "144"));
  ASSERT_TRUE(game.WaitForScene("MenuScene", 0.1));
  // The start panel fades out over the menu, then goes.
  EXPECT_NE(UIManager::Instance().FindPanel("StartPanel"), nullptr);
  // Covers the whole fade; FindPanel is used because the panel's absence is the expected result.
  game.Wait(0.55);
  EXPECT_EQ(UIManager::Instance().FindPanel("StartPanel"), nullptr);
}

TEST(MenusLoadingTest, TheLoadingPanelHandsOverThenHidesThenAnnouncesTheEnd) {
  testing::GameHarness game{QuietHost()};
  ToTheHub(game);
  game.ClearEvents();
  const size_t from = game.Events().size();
  ASSERT_EQ(game.Click("MainPanel/playOneBtn"), std::nullopt);
  ASSERT_TRUE(game.WaitForScene("LoadGarageScene", 1));
  ASSERT_TRUE(RunUntilSent(game, "CustomizeImg", "2"));
  using Cmd = std::pair<std::string, std::string>;
  const auto sent = game.Sent();
  const auto load = std::find(sent.begin(), sent.end(), Cmd{"ADShowNative", "102"});
  ASSERT_NE(load, sent.end());
  // Guards the dereference of the next element below.
  ASSERT_NE(load + 1, sent.end());
  EXPECT_EQ(*(load + 1), (Cmd{"CustomizeImg", "2"})) << "the loading ad, then the picture request";

  AnswerPicture(game, "2_NVO_");
  ASSERT_TRUE(RunUntilSent(game, "ADShowNative", "144"));
  const auto& events = game.Events();
  // Both start past the last event. If no hide is found, hide stays there and the order check
  // fails instead of passing by accident.
  size_t hide = events.size(), end = events.size();
  for (size_t i = from; i < events.size(); ++i) {
    if (events[i]["ev"] == "panel" && events[i]["name"] == "LoadPanel" && events[i]["op"] == "hide") hide = i;
    if (events[i]["ev"] == "send" && events[i]["param"] == "144") end = i;
  }
  EXPECT_LT(hide, end);
  EXPECT_TRUE(game.WaitForScene("GarageScene", 0.1));
}

}  // namespace
}  // namespace fareway
