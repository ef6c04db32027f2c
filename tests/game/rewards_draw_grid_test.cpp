// The lucky draw and the nine-grid. Draw chances come five at a time for a video
// and are spent when a run starts; a run pays the prize it stops on, also when the
// panel was closed under it. The nine-grid opens each box once, the first two of a
// profile for free, the rest for a video each, also when the video answers late.
// The host answers nothing here: each test answers its videos itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/sprite.h"
#include "support/game_harness.h"
#include "ui/menus/tips_panel.h"
#include "ui/rewards/draw_panel.h"
#include "ui/rewards/gird_panel.h"
#include "ui/rewards/go_lucky_draw.h"

namespace fareway::draw_grid_test {
namespace {

using testing::Shown;
using testing::Text;

// Drives the two panels through a booted game: a weight check on the bare board comes first, then
// tests that share one fixture. That fixture boots a profile straight to the hub, presses buttons
// by path and lets game time run, while each video answer is sent by the test at the moment it
// wants. Results are read back from three places, the stored keys, the event log with its host
// commands, and the live panel objects, so a prize can still be checked after its panel is gone.
// Presses, answers and waits must keep their order, because panels, notices and runs need game
// time to finish.
TEST(LuckyDrawWeightsTest, EveryRFromOneToAHundredGivesTheWeightsExactly) {
  const std::vector<int32_t> weights = goLuckyDraw::Weights();
  ASSERT_EQ(weights, (std::vector<int32_t>{30, 30, 26, 10, 1, 1, 1, 1}));
  // One counter per prize. Walking r through all hundred values makes the counts exact, so no
  // random sampling or tolerance is needed.
  std::array<int, 8> hits{};
  for (int r = 1; r <= 100; ++r) {
    const int prize = goLuckyDraw::PickByWeight(weights, r);
    // These range checks must abort the test and not merely fail it, because prize is used as an
    // index into hits right below.
    ASSERT_GE(prize, 0) << r;
    ASSERT_LT(prize, 8) << r;
    ++hits[static_cast<size_t>(prize)];
  }
  // Prize 0 is picked for r from 1 to 29, which is 29 values, and gets its thirtieth from the
  // fallback at r = 100. Prize 1 has 30 to 59, prize 2 has 60 to 85 and prize 3 has 86 to 95.
  EXPECT_EQ(hits, (std::array<int, 8>{30, 30, 26, 10, 1, 1, 1, 1}));
  // Where the running sums change hands; 100 passes no sum and falls back to 0.
  const std::pair<int, int> edges[] = {{1, 0}, {29, 0}, {30, 1}, {59, 1}, {60, 2}, {85, 2}, {86, 3},
                                       {95, 3}, {96, 4}, {97, 5}, {98, 6}, {99, 7}, {100, 0}};
  // A prize is picked when r is below its running sum, not equal to it: the first sum is 30, so 29
  // still gives prize 0 and 30 already gives prize 1.
  for (const auto& [r, prize] : edges) EXPECT_EQ(goLuckyDraw::PickByWeight(weights, r), prize) << r;
}

// A returning player at the hub, every video left to the test.
class DrawGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the host on manual, a requested video stays pending until VideoSucceeds or VideoFails
    // is called, which lets a test close the panel in between.
    options.manualHost = true;
    // No coins, draw chances or opened boxes are stored here, so tests start from 0 coins, 0
    // chances and nine closed boxes unless they write those keys before opening the panel.
    options.store = {{"FirstTestValue", 1},
                     {"TestBrawns", 10},
                     {"TestBrawnsTime", std::string("2026-03-01 10:00:00")},
                     {"TestLevels", 1},
                     {"DrevanPackGetState", 1}};
    // The harness is built from options, so the store has to be filled in before this line.
    game = std::make_unique<testing::GameHarness>(options);
    ASSERT_TRUE(game->BootToMenuAnsweringPictures());
  }

  void Open(const std::string& door) {
    // A press that went through returns nullopt. An ASSERT in a helper leaves only the helper,
    // which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_EQ(game->Click("MainPanel/" + door), std::nullopt);
    game->Wait(0.4);
  }
  void Close(const std::string& panel) {
    ASSERT_EQ(game->Click(panel + "/closeBtn"), std::nullopt);
    // The panel is still there for a while after the press; the lookup that follows expects it
    // gone once 0.6 seconds have passed.
    game->Wait(0.6);
    ASSERT_EQ(UIManager::Instance().FindPanel(panel), nullptr);
  }
  // Confirms the reward notice, once it is up, and waits until it is gone.
  void Collect() {
    // The notice needs a moment before its button can be pressed, so a test that has just caused a
    // payment can call this directly.
    game->Wait(0.3);
    ASSERT_EQ(game->Click("TipsPanel/getBtn"), std::nullopt);
    game->Wait(0.6);
  }
  void VideoSucceeds() {
    game->Host("callMsg", "success");
    // One frame lets the game act on the answer before the test looks at the outcome.
    game->Frames(1);
  }
  void VideoFails() {
    game->Host("callFail", "closed");
    game->Frames(1);
  }
  // A missing key reads as 0 here, the same as a stored 0. Where that difference matters, a test
  // asks the store with HasKey.
  int StoredInt(const std::string& key) { return game->Store().GetInt(key, 0); }

  // The prizes drawn so far, from the "抽奖:N" lines.
  std::vector<int> Drawn() const {
    std::vector<int> prizes;
    for (const auto& e : game->Events()) {
      // Only log events are read for text; other kinds are passed over before the field is
      // touched.
      if (e["ev"] != "log") continue;
      const std::string text = e["text"];
      // The prefix is cut off by its length in bytes, as size() counts it, so the Chinese
      // characters need no special care: a line ending in 3 yields prize 3.
      if (text.starts_with("抽奖:")) prizes.push_back(std::stoi(text.substr(std::string("抽奖:").size())));
    }
    return prizes;
  }

  testing::HarnessOptions options;
  // Declared after options and therefore destroyed before it.
  std::unique_ptr<testing::GameHarness> game;
};

// --- the lucky draw -----------------------------------------------------------

TEST_F(DrawGridTest, ChancesComeFiveAtATimeForAVideoAndANegativeCountIsNone) {
  struct Case {
    int stored;  // nothing stored when 0
    int after;
  };
  // The negative case tells two rules apart: -3 must end at 5 after the video. Adding five to the
  // stored value itself would give 2.
  for (const Case c : {Case{0, 5}, Case{-3, 5}, Case{2, 7}}) {
    if (c.stored) game->Store().SetInt("ZorvikLotteryDrawCount", c.stored);
    ASSERT_NO_FATAL_FAILURE(Open("luckyDrawBtn"));
    // Both the missing count and the negative one put the panel in its empty state, with the video
    // button up and the draw button off.
    const bool none = c.stored <= 0;
    EXPECT_EQ(Text(*game, "DrawPanel/numTxt"), "X" + std::to_string(std::max(c.stored, 0))) << c.stored;
    EXPECT_EQ(Shown(*game, "DrawPanel/getCountBtn"), none) << c.stored;
    EXPECT_EQ(dynamic_cast<DrawPanel*>(UIManager::Instance().FindPanel("DrawPanel"))->drawBtn->interactable, !none);
    if (none) {
      // The events of an earlier round would otherwise be counted too, and the expected single
      // video request and single alert would become two in the second round.
      game->ClearEvents();
      ASSERT_EQ(game->Click("DrawPanel/getCountBtn"), std::nullopt);
      EXPECT_EQ(game->SentCount("TestADShowVideo", "GetDrawCount"), 1u);
      VideoSucceeds();
      EXPECT_EQ(StoredInt("ZorvikLotteryDrawCount"), c.after) << c.stored;
      EXPECT_EQ(Text(*game, "DrawPanel/numTxt"), "X" + std::to_string(c.after));
      EXPECT_FALSE(Shown(*game, "DrawPanel/getCountBtn"));
      EXPECT_EQ(game->SentCount("ADShowAlert", "Successfully obtained 5 chances of winning the lottery!"), 1u);
    }
    ASSERT_NO_FATAL_FAILURE(Close("DrawPanel"));
    // Removes what this round stored, so that no count is carried into the next one.
    game->Store().DeleteKey("ZorvikLotteryDrawCount");
  }
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(DrawGridTest, AFailedChanceVideoOnlyAlertsAndALateOneStillCounts) {
  ASSERT_NO_FATAL_FAILURE(Open("luckyDrawBtn"));
  ASSERT_EQ(game->Click("DrawPanel/getCountBtn"), std::nullopt);
  VideoFails();
  // HasKey is used because StoredInt would give 0 both for an untouched key and for a written 0; a
  // failed video must not write the count at all.
  EXPECT_FALSE(game->Store().HasKey("ZorvikLotteryDrawCount"));
  EXPECT_EQ(game->SentCount("ADShowAlert", "Failed to get draw count!"), 1u);
  EXPECT_EQ(Text(*game, "DrawPanel/numTxt"), "X0");

  // The failure has settled the first request, so the same button can ask again. This second video
  // is left unanswered until the panel is gone.
  ASSERT_EQ(game->Click("DrawPanel/getCountBtn"), std::nullopt);
  ASSERT_NO_FATAL_FAILURE(Close("DrawPanel"));
  VideoSucceeds();
  // The answer has to reach the store without the panel's help, and the reopened panel then shows
  // the five chances from there.
  EXPECT_EQ(StoredInt("ZorvikLotteryDrawCount"), 5);
  EXPECT_EQ(UIManager::Instance().FindPanel("DrawPanel"), nullptr) << "no panel is made for it";
  ASSERT_NO_FATAL_FAILURE(Open("luckyDrawBtn"));
  EXPECT_EQ(Text(*game, "DrawPanel/numTxt"), "X5");
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(DrawGridTest, ADrawSpendsAChanceAtOnceStopsOnItsPrizeAndPaysIt) {
  // Two chances are needed: after the first press one is left, so the second press is turned down
  // because of the run and not for want of a chance.
  game->Store().SetInt("ZorvikLotteryDrawCount", 2);
  ASSERT_NO_FATAL_FAILURE(Open("luckyDrawBtn"));
  auto* panel = dynamic_cast<DrawPanel*>(UIManager::Instance().FindPanel("DrawPanel"));
  ASSERT_NE(panel, nullptr);
  goLuckyDraw* board = panel->goLuckyDraw.Get();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->transparentBox->GetGameObject()->ActiveSelf()) << "no frame before the first draw";

  ASSERT_EQ(game->Click("DrawPanel/drawBtn"), std::nullopt);
  // The chance is gone in the same step as the press, long before the prize is known, so leaving
  // during the run cannot get it back.
  EXPECT_EQ(StoredInt("ZorvikLotteryDrawCount"), 1);
  EXPECT_EQ(Text(*game, "DrawPanel/numTxt"), "X1");
  EXPECT_TRUE(board->isRotate);
  EXPECT_TRUE(board->transparentBox->GetGameObject()->ActiveSelf());
  // A second press while the frame runs changes nothing.
  game->Wait(0.5);
  ASSERT_EQ(game->Click("DrawPanel/drawBtn"), std::nullopt);
  EXPECT_EQ(StoredInt("ZorvikLotteryDrawCount"), 1);
  EXPECT_EQ(game->LogCount("开始抽奖"), 1u);

  // Taken while the frame is still running, so the prize is not yet in these balances and the
  // later differences show exactly what the run paid.
  const int32_t coins = BrawnManager::Instance().Coins(), brawns = BrawnManager::Instance().Brawns();
  game->Wait(4.0);
  ASSERT_EQ(Drawn().size(), 1u);
  const int prize = Drawn()[0];
  EXPECT_FALSE(board->isRotate);
  EXPECT_EQ(board->index, prize);
  // The frame comes to rest at the x of the prize's box but 8 units lower in y, so the check
  // compares against that offset and not against the box itself.
  const fw::Vector3 at = board->transparentBox->GetTransform()->LocalPosition();
  const fw::Vector3 box = board->boxList[static_cast<size_t>(prize)]->LocalPosition();
  EXPECT_FLOAT_EQ(at.x, box.x);
  EXPECT_FLOAT_EQ(at.y, box.y - 8);

  // Indexed by prize: 3 pays 1000 coins and no energy. Prizes 4 to 7 are items and change neither
  // balance, hence their zeros in both tables.
  const int expectCoins[] = {0, 600, 0, 1000, 0, 0, 0, 0};
  const int expectBrawns[] = {10, 0, 20, 0, 0, 0, 0, 0};
  EXPECT_EQ(BrawnManager::Instance().Coins(), coins + expectCoins[prize]);
  EXPECT_EQ(BrawnManager::Instance().Brawns(), brawns + expectBrawns[prize]);
  EXPECT_NE(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
  // The hub's coin text is compared only after the notice has been collected and is gone.
  ASSERT_NO_FATAL_FAILURE(Collect());
  EXPECT_EQ(Text(*game, "MainPanel/coins"), std::to_string(BrawnManager::Instance().Coins()));
  EXPECT_EQ(game->LogCount("次数1"), 1u);
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(DrawGridTest, TheLastChanceSpentARunningDrawDoesNotAskForAVideo) {
  game->Store().SetInt("ZorvikLotteryDrawCount", 1);
  ASSERT_NO_FATAL_FAILURE(Open("luckyDrawBtn"));
  ASSERT_EQ(game->Click("DrawPanel/drawBtn"), std::nullopt);
  // With one chance stored, the press takes the count to 0 at once, so the video button appears
  // while the frame is still running.
  EXPECT_TRUE(Shown(*game, "DrawPanel/getCountBtn"));
  // The draw button is off now; the board may still be told to draw.
  dynamic_cast<DrawPanel*>(UIManager::Instance().FindPanel("DrawPanel"))->goLuckyDraw->StartLuckyDraw();
  // Two reasons to refuse hold at this point, a run in progress and no chances left. The run must
  // win: no video is asked for, and the count stays at 0 without going negative.
  EXPECT_EQ(game->SentCount("TestADShowVideo", "GetDrawCount"), 0u);
  EXPECT_EQ(StoredInt("ZorvikLotteryDrawCount"), 0);
}

TEST_F(DrawGridTest, ClosingDuringTheRunStillPaysItsPrizeOnce) {
  game->Store().SetInt("ZorvikLotteryDrawCount", 1);
  ASSERT_NO_FATAL_FAILURE(Open("luckyDrawBtn"));
  // Read before the press, so that a payment made at any time during the run or the closing shows
  // up as a rise.
  const int32_t coins = BrawnManager::Instance().Coins(), brawns = BrawnManager::Instance().Brawns();
  ASSERT_EQ(game->Click("DrawPanel/drawBtn"), std::nullopt);
  game->Wait(0.5);
  ASSERT_NO_FATAL_FAILURE(Close("DrawPanel"));
  // Only about 1.1 seconds have passed since the press, yet the run has already named its prize:
  // closing the panel settles it.
  ASSERT_EQ(Drawn().size(), 1u);
  const int prize = Drawn()[0];
  const char* items[] = {"ItemTrailer3", "ItemTruck3", "ItemTrailer4", "ItemTrailer5"};
  // Items are prizes 4 to 7 and are looked up from 0, so prize 5 is items[1], the key ItemTruck3.
  // They leave the balances alone, so the stored key is the proof of payment.
  if (prize >= 4) {
    EXPECT_EQ(StoredInt(items[prize - 4]), 1);
  } else {
    const bool paid = BrawnManager::Instance().Coins() > coins || BrawnManager::Instance().Brawns() > brawns;
    EXPECT_TRUE(paid) << "prize " << prize;
  }
  EXPECT_NE(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
  // These balances already include the prize. The wait of 4 seconds below is as long as an
  // undisturbed run is given elsewhere, so a second payment at its ordinary end would be noticed.
  const int32_t paidCoins = BrawnManager::Instance().Coins(), paidBrawns = BrawnManager::Instance().Brawns();
  ASSERT_NO_FATAL_FAILURE(Collect());
  game->Wait(4);
  EXPECT_EQ(BrawnManager::Instance().Coins(), paidCoins);
  EXPECT_EQ(BrawnManager::Instance().Brawns(), paidBrawns);
  EXPECT_EQ(StoredInt("ZorvikLotteryDrawCount"), 0);
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(DrawGridTest, EachPrizePaysWhatItSaysAndAnUnknownOneNothing) {
  struct Case {
    int id;
    int coins, brawns;
    const char* itemKey;
    std::string notice;
  };
  const Case cases[] = {
      {0, 0, 10, nullptr, "10"},           {1, 600, 0, nullptr, "600"},
      {2, 0, 20, nullptr, "20"},           {3, 1000, 0, nullptr, "1000"},
      {4, 0, 0, "ItemTrailer3", "运车拖车"}, {5, 0, 0, "ItemTruck3", "橙丰卡车"},
      {6, 0, 0, "ItemTrailer4", "运载拖车"}, {7, 0, 0, "ItemTrailer5", "食物拖车"},
  };
  // In the order of prizes 4 to 7, so that prize id has its picture at id - 4. PayDraw gets them
  // as an argument because it is called here without any draw panel open.
  const std::vector<std::shared_ptr<const fw::Sprite>> pictures = {
      fw::LoadResource<fw::Sprite>("Textures/UI/ItemTrailer3"), fw::LoadResource<fw::Sprite>("Textures/UI/ItemTruck3"),
      fw::LoadResource<fw::Sprite>("Textures/UI/ItemTrailer4"), fw::LoadResource<fw::Sprite>("Textures/UI/ItemTrailer5")};
  for (const Case& c : cases) {
    // Read afresh for each prize, since the payments add up across the loop and only the
    // difference belongs to this one.
    const int32_t coins = BrawnManager::Instance().Coins(), brawns = BrawnManager::Instance().Brawns();
    DrawPanel::PayDraw(c.id, pictures);
    EXPECT_EQ(BrawnManager::Instance().Coins() - coins, c.coins) << c.id;
    EXPECT_EQ(BrawnManager::Instance().Brawns() - brawns, c.brawns) << c.id;
    EXPECT_EQ(Text(*game, "TipsPanel/countText"), c.notice) << c.id;
    if (c.itemKey) {
      EXPECT_EQ(StoredInt(c.itemKey), 1) << c.id;
      // Compares the pointers, so the notice must show the very sprite that was handed in.
      EXPECT_EQ(dynamic_cast<TipsPanel*>(UIManager::Instance().FindPanel("TipsPanel"))->image->sprite,
                pictures[static_cast<size_t>(c.id - 4)]);
    }
    game->Wait(0.4);
    // The notice is cleared before the next prize, so the next text and picture are read from a
    // notice raised for that prize.
    ASSERT_NO_FATAL_FAILURE(Collect());
  }
  // The start is 0 coins, and only prizes 1 and 3 pay any: 600 + 1000 = 1600.
  EXPECT_EQ(Text(*game, "MainPanel/coins"), "1600");
  EXPECT_FALSE(game->LoggedError());
  // The nearest ids on either side of the valid range 0 to 7. The check for logged errors stands
  // before this loop, so the messages provoked here play no part in it.
  for (const int id : {-1, 8}) {
    const int32_t coins = BrawnManager::Instance().Coins();
    DrawPanel::PayDraw(id, pictures);
    EXPECT_EQ(BrawnManager::Instance().Coins(), coins);
    EXPECT_TRUE(game->Logged("DrawPanel: there is no prize " + std::to_string(id) + "; nothing paid"));
  }
}

// --- the nine-grid ------------------------------------------------------------

std::vector<int> OpenedBoxes(testing::GameHarness& game) {
  // Goes by the store and not by the panel, so it works with the grid closed. A box counts as open
  // only when its key holds 1, and the ids come out in ascending order.
  std::vector<int> opened;
  for (int id = 0; id < 9; ++id)
    if (game.Store().GetInt("GirdBox" + std::to_string(id), 0) == 1) opened.push_back(id);
  return opened;
}

// Each box shows its cover exactly while it is closed, and its prize once open.
void ExpectBoxesAsStored(testing::GameHarness& game) {
  auto* grid = dynamic_cast<GirdPanel*>(UIManager::Instance().FindPanel("GirdPanel"));
  ASSERT_NE(grid, nullptr);
  // The store is the reference here; cover, prize picture and the list of remaining ids are each
  // held against it.
  const std::vector<int> opened = OpenedBoxes(game);
  for (int id = 0; id < 9; ++id) {
    const bool open = std::find(opened.begin(), opened.end(), id) != opened.end();
    GirdItem* item = grid->Items[static_cast<size_t>(id)].Get();
    EXPECT_EQ(item->box->ActiveSelf(), !open) << id;
    // The prize is hidden by a scale of 0, not by being switched off. The comparison with 1 is
    // exact, so call this only after the opening animation has had its time.
    const fw::Transform* prize = grid->imgs[static_cast<size_t>(id)]->GetTransform();
    EXPECT_EQ(prize->LocalScale().x, open ? 1.0f : 0.0f) << id;
    // dwIds holds the boxes that are still closed: an id is missing from it exactly when its box
    // is open.
    EXPECT_EQ(std::find(grid->dwIds.begin(), grid->dwIds.end(), id) == grid->dwIds.end(), open) << id;
  }
}

TEST_F(DrawGridTest, TwoFreeBoxesThenTheVideoAlsoAfterReopening) {
  ASSERT_NO_FATAL_FAILURE(Open("girdBtn"));
  EXPECT_TRUE(Shown(*game, "GirdPanel/freeBtn"));
  EXPECT_FALSE(Shown(*game, "GirdPanel/openBtn"));
  for (int free = 1; free <= 2; ++free) {
    ASSERT_EQ(game->Click("GirdPanel/freeBtn"), std::nullopt);
    // Checked straight after the press: the box is stored as open before its animation and notice
    // are through.
    EXPECT_EQ(OpenedBoxes(*game).size(), static_cast<size_t>(free));
    game->Wait(1.1);
    ASSERT_NO_FATAL_FAILURE(Collect());
  }
  EXPECT_FALSE(Shown(*game, "GirdPanel/freeBtn"));
  EXPECT_TRUE(Shown(*game, "GirdPanel/openBtn"));
  ExpectBoxesAsStored(*game);
  // Covers all the commands sent so far, so neither of the two free boxes may have asked for a
  // video.
  const auto sent = game->Sent();
  EXPECT_TRUE(std::none_of(sent.begin(), sent.end(), [](const auto& c) { return c.first == "TestADShowVideo"; }));

  ASSERT_NO_FATAL_FAILURE(Close("GirdPanel"));
  ASSERT_NO_FATAL_FAILURE(Open("girdBtn"));
  // Gives the reopened grid time to settle before the exact scale checks.
  game->Wait(1.1);
  EXPECT_FALSE(Shown(*game, "GirdPanel/freeBtn"));
  EXPECT_TRUE(Shown(*game, "GirdPanel/openBtn"));
  ExpectBoxesAsStored(*game);

  // Two boxes are stored as open, so this third one needs a video and is opened only by its
  // answer.
  ASSERT_EQ(game->Click("GirdPanel/openBtn"), std::nullopt);
  EXPECT_EQ(game->SentCount("TestADShowVideo", "GirdDraw"), 1u);
  VideoSucceeds();
  EXPECT_EQ(OpenedBoxes(*game).size(), 3u);
  game->Wait(1.1);
  ExpectBoxesAsStored(*game);
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(DrawGridTest, OneFreeBoxThenReopeningLeavesOneMoreFree) {
  ASSERT_NO_FATAL_FAILURE(Open("girdBtn"));
  ASSERT_EQ(game->Click("GirdPanel/freeBtn"), std::nullopt);
  ASSERT_NO_FATAL_FAILURE(Collect());
  ASSERT_NO_FATAL_FAILURE(Close("GirdPanel"));
  ASSERT_NO_FATAL_FAILURE(Open("girdBtn"));
  // One box is stored as open and two are free, so the reopened panel must still offer one. A
  // fresh allowance for each opening of the panel would show up as a third free box below.
  EXPECT_TRUE(Shown(*game, "GirdPanel/freeBtn"));
  ASSERT_EQ(game->Click("GirdPanel/freeBtn"), std::nullopt);
  EXPECT_EQ(OpenedBoxes(*game).size(), 2u);
  EXPECT_FALSE(Shown(*game, "GirdPanel/freeBtn")) << "no third free box";
  EXPECT_TRUE(Shown(*game, "GirdPanel/openBtn"));
  // Told to open for free once more anyway, the grid gives nothing.
  dynamic_cast<GirdPanel*>(UIManager::Instance().FindPanel("GirdPanel"))->DrawBox();
  EXPECT_EQ(OpenedBoxes(*game).size(), 2u);
}

TEST_F(DrawGridTest, NineOpeningsPayEveryBoxOnceThenOnlyTheAllClaimedAlert) {
  // Two boxes already open use up the free openings, so the video button is up from the start and
  // seven boxes remain.
  game->Store().SetInt("GirdBox0", 1);
  game->Store().SetInt("GirdBox1", 1);
  ASSERT_NO_FATAL_FAILURE(Open("girdBtn"));
  const int32_t coins = BrawnManager::Instance().Coins(), brawns = BrawnManager::Instance().Brawns();
  for (int left = 7; left > 0; --left) {
    ASSERT_EQ(game->Click("GirdPanel/openBtn"), std::nullopt);
    VideoSucceeds();
    // With left at 7 the first video makes three open boxes, and with left at 1 the last makes
    // nine. Reopening an open box would leave the count behind.
    EXPECT_EQ(OpenedBoxes(*game).size(), static_cast<size_t>(10 - left));
    game->Wait(0.2);
    ASSERT_NO_FATAL_FAILURE(Collect());
  }
  // Boxes 2 to 8: 200 + 300 + 400 + 2000 coins, 2 + 3 + 4 energy, each line once.
  EXPECT_EQ(BrawnManager::Instance().Coins() - coins, 2900);
  EXPECT_EQ(BrawnManager::Instance().Brawns() - brawns, 9);
  for (const char* line : {"奖励200金币", "奖励2体力", "奖励300金币", "奖励3体力", "奖励400金币", "奖励4体力", "奖励2000金币"})
    EXPECT_EQ(game->LogCount(line), 1u) << line;
  // The line for 100 coins belongs to none of the seven boxes opened here, so it must not appear.
  EXPECT_EQ(game->LogCount("奖励100金币"), 0u);

  // The button still asks for a video with all nine open. Its success finds no closed box, so it
  // brings the alert and leaves the gain at 2900.
  ASSERT_EQ(game->Click("GirdPanel/openBtn"), std::nullopt);
  VideoSucceeds();
  EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on receiving all the Nine Palaces rewards!"), 1u);
  EXPECT_EQ(BrawnManager::Instance().Coins() - coins, 2900);
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(DrawGridTest, AVideoAnsweredAfterClosingOpensAStoredBoxOrAlerts) {
  // Box 3 is stored as 0 and box 8 is not stored at all; both count as closed, which leaves seven
  // open.
  for (int id = 0; id < 8; ++id) game->Store().SetInt("GirdBox" + std::to_string(id), id == 3 ? 0 : 1);
  // The true round still has two closed boxes to choose from; the false round has none, because
  // the first one ends by storing all nine as open.
  for (const bool last : {true, false}) {
    ASSERT_NO_FATAL_FAILURE(Open("girdBtn"));
    ASSERT_EQ(game->Click("GirdPanel/openBtn"), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(Close("GirdPanel"));
    // Read after the panel has closed and before the answer, so the difference is what the late
    // video paid.
    const int32_t coins = BrawnManager::Instance().Coins(), brawns = BrawnManager::Instance().Brawns();
    VideoSucceeds();
    if (last) {
      // Boxes 3 and 8 were left: one of them opened.
      EXPECT_EQ(OpenedBoxes(*game).size(), 8u);
      // Which of the two boxes opens is left to chance, so either payment is accepted: 2 energy
      // for box 3 or 2000 coins for box 8.
      EXPECT_TRUE(BrawnManager::Instance().Brawns() == brawns + 2 || BrawnManager::Instance().Coins() == coins + 2000);
      EXPECT_NE(UIManager::Instance().FindPanel("TipsPanel"), nullptr);
      ASSERT_NO_FATAL_FAILURE(Collect());
      for (int id = 0; id < 9; ++id) game->Store().SetInt("GirdBox" + std::to_string(id), 1);
    } else {
      EXPECT_EQ(BrawnManager::Instance().Coins(), coins);
      EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on receiving all the Nine Palaces rewards!"), 1u);
    }
    EXPECT_EQ(UIManager::Instance().FindPanel("GirdPanel"), nullptr) << "no panel is made for it";
  }
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(DrawGridTest, AFailedBoxVideoOnlyAlerts) {
  // Two stored boxes, here 4 and 5 instead of the first ids, use up the free openings, so the
  // video button is the one to press.
  game->Store().SetInt("GirdBox4", 1);
  game->Store().SetInt("GirdBox5", 1);
  ASSERT_NO_FATAL_FAILURE(Open("girdBtn"));
  ASSERT_EQ(game->Click("GirdPanel/openBtn"), std::nullopt);
  VideoFails();
  EXPECT_EQ(OpenedBoxes(*game), (std::vector<int>{4, 5}));
  EXPECT_EQ(game->SentCount("ADShowAlert", "Failed to draw lottery!"), 1u);
}

TEST_F(DrawGridTest, BoxIdsOutsideTheGridPayNothing) {
  ASSERT_NO_FATAL_FAILURE(Open("girdBtn"));
  auto* grid = dynamic_cast<GirdPanel*>(UIManager::Instance().FindPanel("GirdPanel"));
  // The nearest ids outside 0 to 8. No button leads to them, so the grid is called directly.
  for (const int id : {-1, 9}) {
    grid->OnDraw(id);
    EXPECT_TRUE(game->Logged("GirdPanel: there is no box " + std::to_string(id) + "; nothing paid"));
  }
  EXPECT_TRUE(OpenedBoxes(*game).empty());
  EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
  // A refused id must not take anything off the list of closed boxes either.
  EXPECT_EQ(grid->dwIds.size(), 9u);
}

}  // namespace
}  // namespace fareway::draw_grid_test
