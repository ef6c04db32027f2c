// The hub: first-run initialisation, the coin and energy labels, the refill clock
// and its per-frame refill, the channel-driven buttons, the host's picture, the
// dialogs that lie over it, and the strip of doors to screens that arrive later.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/brawn_manager.h"
#include "engine/core/clock.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "ui/menus/main_panel.h"
#include "support/game_harness.h"

namespace fareway {

// What stands in for a screen that is not built yet: a bare panel registered under
// that screen's name (unless the real one is there by now).
template <int N>
class StandInPanel : public BasePanel {
 public:
  void Init() override {}
};

namespace {

using testing::Shown;
using testing::Text;

// A player who has played before: the pack is claimed, so the hub is on top.
testing::HarnessOptions Returning(int brawns, const std::string& refillMoment) {
  return {.store = {{"FirstTestValue", 1},
                    {"TestBrawns", brawns},
                    {"TestBrawnsTime", std::string(refillMoment)},
                    {"TestLevels", 1},
                    {"DrevanPackGetState", 1}}};
}

// Frames until the time since launch reaches `seconds`.
void RunUntil(testing::GameHarness& game, double seconds) {
  while (game.Runtime().GetTime().unscaledTime + 1e-9 < seconds) game.Frames(1);
}

TEST(MenusHubTest, FirstLaunchInitialisesTheProfile) {
  testing::GameHarness game;
  game.BootToMenu();

  EXPECT_EQ(Text(game, "MainPanel/coins"), "0");
  EXPECT_EQ(Text(game, "MainPanel/brawns"), "10/10");
  EXPECT_FALSE(Shown(game, "MainPanel/brawnsTime")) << "no clock at full energy";
  fw::Store& store = game.Store();
  EXPECT_EQ(store.GetInt("FirstTestValue"), 1);
  EXPECT_EQ(store.GetInt("TestBrawns"), 10);
  EXPECT_EQ(store.GetInt("TestLevels"), 1);
  // The hub came up 3.25 s after launch.
  EXPECT_EQ(store.GetString("TestBrawnsTime"), "2026-03-01 10:00:03");
  EXPECT_FALSE(store.HasKey("TestCoins"));
}

TEST(MenusHubTest, ASecondLaunchKeepsTheProfile) {
  testing::GameHarness game{Returning(3, "2026-03-01 09:59:00")};
  game.BootToMenu();
  EXPECT_EQ(Text(game, "MainPanel/brawns"), "3/10");
  EXPECT_EQ(game.Store().GetString("TestBrawnsTime"), "2026-03-01 09:59:00");
}

TEST(MenusHubTest, TheClockCountsUpToFiveMinutesThenRefills) {
  testing::GameHarness game{Returning(9, "2026-03-01 10:00:00")};  // the moment of launch
  game.BootToMenu();
  EXPECT_EQ(Text(game, "MainPanel/brawns"), "9/10");
  ASSERT_TRUE(Shown(game, "MainPanel/brawnsTime"));
  RunUntil(game, 4.0);
  EXPECT_EQ(Text(game, "MainPanel/brawnsTime"), "0:4");

  game.Runtime().GetClock().Advance(243);  // 4:07 since the refill moment
  game.Frames(1);
  EXPECT_EQ(Text(game, "MainPanel/brawnsTime"), "4:7");

  game.Runtime().GetClock().Advance(52.5);  // 299.5 s
  game.Frames(1);
  EXPECT_EQ(Text(game, "MainPanel/brawnsTime"), "4:59");
  EXPECT_EQ(Text(game, "MainPanel/brawns"), "9/10");

  // The first frame past 300 s refills and hides the clock, which read 5:0 last.
  const auto since = [&] {
    return fw::SecondsBetween(*fw::ParseDateTime("2026-03-01 10:00:00"), game.Runtime().Now());
  };
  double before = since();
  while (Text(game, "MainPanel/brawns") == "9/10" && since() < 302) {
    before = since();
    game.Frames(1);
  }
  EXPECT_LE(before, 300.0) << "the last frame without the refill";
  EXPECT_GT(since(), 300.0);
  EXPECT_LT(since(), 300.0 + 1.5 / 60);
  EXPECT_EQ(Text(game, "MainPanel/brawns"), "10/10");
  EXPECT_EQ(Text(game, "MainPanel/brawnsTime"), "5:0");
  EXPECT_FALSE(Shown(game, "MainPanel/brawnsTime"));
  EXPECT_EQ(game.Store().GetInt("TestBrawns"), 10);
  EXPECT_EQ(game.Store().GetString("TestBrawnsTime"), "2026-03-01 10:05:00");
}

struct AwayCase {
  const char* name;
  int brawns;
  const char* refillMoment;  // launch is at 10:00:00; the hub is up at 10:00:03
  const char* shown;
};

class MenusHubAwayTest : public ::testing::TestWithParam<AwayCase> {};

TEST_P(MenusHubAwayTest, TimeAwayIsCountedWhenTheHubOpens) {
  const AwayCase& c = GetParam();
  testing::GameHarness game{Returning(c.brawns, c.refillMoment)};
  game.BootToMenu();
  EXPECT_EQ(Text(game, "MainPanel/brawns"), c.shown);
  // The clock restarts at the hub's first frame whether or not energy was added.
  EXPECT_EQ(game.Store().GetString("TestBrawnsTime"), "2026-03-01 10:00:03");
  EXPECT_EQ(Text(game, "MainPanel/brawnsTime"), "0:0");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenusHubAwayTest,
    ::testing::Values(
        // 663 s: two points.
        AwayCase{"ElevenMinutesGiveTwoPoints", 7, "2026-03-01 09:49:00", "9/10"},
        // 24 points due would pass 10: the whole addition is dropped.
        AwayCase{"TwoHoursWouldOverfillAndAddNothing", 5, "2026-03-01 08:00:00", "5/10"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenusHubTest, AClockSetBackShowsNegativePartsAndAddsNothing) {
  // The stored moment lies 130 s after launch, as if the device clock went back.
  testing::GameHarness game{Returning(4, "2026-03-01 10:02:10")};
  game.BootToMenu();
  RunUntil(game, 4.6);  // 125.4 s before the stored moment
  EXPECT_EQ(Text(game, "MainPanel/brawnsTime"), "-2:-5");
  EXPECT_EQ(Text(game, "MainPanel/brawns"), "4/10");

  game.Runtime().GetClock().Advance(125.4 + 299);  // 299 s after the stored moment
  game.Frames(1);
  EXPECT_EQ(Text(game, "MainPanel/brawns"), "4/10");
  EXPECT_EQ(game.Store().GetString("TestBrawnsTime"), "2026-03-01 10:02:10");
  game.Runtime().GetClock().Advance(2);
  game.Frames(1);
  EXPECT_EQ(Text(game, "MainPanel/brawns"), "5/10");
}

TEST(MenusHubTest, ChangeCoinsShowsTheBalanceAtOnce) {
  testing::GameHarness game{Returning(10, "2026-03-01 10:00:00")};
  game.BootToMenu();
  BrawnManager::Instance().AddCoins(350);
  UIManager::Instance().GetPanel<MainPanel>()->ChangeCoins();
  EXPECT_EQ(Text(game, "MainPanel/coins"), "350");
}

struct ChannelCase {
  const char* name;
  const char* channel;
  bool privacy;
  bool moreGames;
  bool wheel = true;
};

class MenusHubChannelTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(MenusHubChannelTest, ThePrivacyMoreGamesAndWheelButtonsFollowTheChannel) {
  const ChannelCase& c = GetParam();
  testing::HarnessOptions options = Returning(10, "2026-03-01 10:00:00");
  options.hostConfig.channel = c.channel;
  testing::GameHarness game{options};
  game.BootToMenu();
  game.Frames(2);  // the channel answer
  EXPECT_EQ(Shown(game, "MainPanel/privacyBtn"), c.privacy);
  EXPECT_EQ(Shown(game, "MainPanel/moveBtn"), c.moreGames);
  EXPECT_EQ(Shown(game, "MainPanel/turnBtn"), c.wheel);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenusHubChannelTest,
    ::testing::Values(ChannelCase{"PrivacyOnly", R"({"moreGames": false, "ysclBtn": true})", true, false},
                      ChannelCase{"Both", R"({"moreGames": true, "ysclBtn": true})", true, true},
                      ChannelCase{"Neither", "", false, false},
                      // The oppo quick-game channels have no prize wheel.
                      ChannelCase{"OppoQuickGame", R"({"channelName": "oppo_rpk"})", false, false, false},
                      ChannelCase{"Vivo", R"({"channelName": "vivo"})", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenusHubTest, ButtonsOpenTheirScreensThenPlayTheButtonSound) {
  testing::HarnessOptions options = Returning(10, "2026-03-01 10:00:00");
  options.hostConfig.channel = R"({"moreGames": true, "ysclBtn": true})";
  testing::GameHarness game{options};
  game.BootToMenu();
  game.Wait(1.0);  // the tiles' pop-in
  UIManager& ui = UIManager::Instance();

  game.ClearEvents();
  const size_t from = game.Events().size();
  ASSERT_EQ(game.Click("MainPanel/privacyBtn"), std::nullopt);
  ASSERT_EQ(game.Click("MainPanel/moveBtn"), std::nullopt);
  EXPECT_EQ(game.Sent().at(0), std::make_pair(std::string("YinSiZhengCe"), std::string()));
  EXPECT_EQ(game.Sent().at(1), std::make_pair(std::string("ADShowMoreExciting"), std::string()));
  // Each action comes before its sound.
  const auto& events = game.Events();
  const auto at = [&](const char* ev, const char* key, const char* value) {
    for (size_t i = from; i < events.size(); ++i)
      if (events[i]["ev"] == ev && events[i].value(key, "") == value) return i;
    return events.size();
  };
  EXPECT_LT(at("send", "name", "YinSiZhengCe"), at("sound", "clip", "Sounds/Button"));

  for (const auto& [button, panel] : {std::pair{"coinsBtn", "GetCoinsPanel"}, std::pair{"brawnBtn", "BrawnPanel"},
                                      std::pair{"packBtn", "PackPanel"}, std::pair{"settingBtn", "SettingPanel"}}) {
    ASSERT_EQ(game.Click(std::string("MainPanel/") + button), std::nullopt) << button;
    EXPECT_NE(ui.FindPanel(panel), nullptr) << button;
    ui.HidePanel(panel);
    game.Wait(0.6);
  }

  ASSERT_EQ(game.Click("MainPanel/playOneBtn"), std::nullopt);
  EXPECT_TRUE(game.WaitForScene("LoadGarageScene", 1));
}

TEST(MenusHubTest, ADialogOverTheHubKeepsItsButtonsFromTheFinger) {
  testing::GameHarness game;  // a new player: the pack offer lies over the hub
  game.BootToMenu();
  game.Wait(1.0);
  const auto refused = game.Click("MainPanel/playOneBtn");
  ASSERT_TRUE(refused.has_value());
  EXPECT_NE(refused->find("covered"), std::string::npos) << *refused;
  game.Frames(2);
  EXPECT_EQ(game.Runtime().Scenes().ActiveScene().name, "MenuScene");

  ASSERT_EQ(game.Click("PackPanel/closeBtn"), std::nullopt);
  game.Wait(0.6);
  EXPECT_EQ(game.Click("MainPanel/playOneBtn"), std::nullopt);
}

TEST(MenusHubTest, TheHostsPictureFadesIn) {
  testing::GameHarness game{Returning(10, "2026-03-01 10:00:00")};
  game.BootToMenu();
  auto* hub = UIManager::Instance().GetPanel<MainPanel>();
  const fw::Image* bg = hub->bgImg.Get();
  // The receiver's default picture 3: the hub's street.
  EXPECT_EQ(bg->sprite, fw::LoadResource<fw::Sprite>("Textures/Backgrounds/Hub"));
  EXPECT_LT(bg->color.a, 1.0f) << "still fading in";
  game.Wait(1.0);
  EXPECT_FLOAT_EQ(bg->color.a, 1.0f);
  EXPECT_EQ(bg->color.r, 1.0f);
}

TEST(MenusHubTest, WithoutAPictureTheHubStandsOnBlack) {
  testing::HarnessOptions options = Returning(10, "2026-03-01 10:00:00");
  options.manualHost = true;
  testing::GameHarness game{options};
  game.Boot();
  game.Frames(3);
  game.Host("callImgArr", "1_NVO_");
  ASSERT_TRUE(game.WaitForScene("MenuScene", 5));
  game.Frames(2);
  // A picture answer that is no picture at all.
  game.Host("callImgArr", "3_NVO_bm90IGEgcGljdHVyZQ==");
  game.Wait(1.1);
  EXPECT_TRUE(game.Logged("未获得主菜单页面图片"));
  const fw::Image* bg = UIManager::Instance().GetPanel<MainPanel>()->bgImg.Get();
  EXPECT_EQ(bg->color, (fw::Color{0, 0, 0, 1}));
}

// The strip's doors in the order they take its places, and what each opens.
struct Door {
  const char* button;
  const char* panel;  // or null: a scene-based flow
  const char* scene;
};

constexpr Door kDoors[] = {
    {"skinShopBtn", "SkinShopPanel", nullptr}, {"unlockSkinShopBtn", "UnlockSkinShopPanel", nullptr},
    {"shopBtn", "ShopPanel", nullptr},         {"gunShopBtn", "GunShopPanel", nullptr},
    {"luckyDrawBtn", "DrawPanel", nullptr},    {"girdBtn", "GirdPanel", nullptr},
    {"sidebarBtn", "SidebarPanel", nullptr},   {"classicBtn", nullptr, "Splash"},
    {"bundlesBtn", nullptr, "BundlesScene"},
};

// The doors whose screens ship with the game, in the order they take the places.
const std::vector<std::string> kShipped = {"skinShopBtn", "unlockSkinShopBtn", "shopBtn", "gunShopBtn",
                                           "luckyDrawBtn", "girdBtn", "sidebarBtn", "classicBtn", "bundlesBtn"};

// The shipped doors with `more` among them, in the strip's order.
std::vector<std::string> ShippedAnd(const std::vector<std::string>& more) {
  std::vector<std::string> shown;
  for (const Door& door : kDoors) {
    const std::string name = door.button;
    if (std::ranges::find(kShipped, name) != kShipped.end() || std::ranges::find(more, name) != more.end())
      shown.push_back(name);
  }
  return shown;
}

template <int N>
void RegisterStandIn(const char* name) {
  if (!fw::TypeRegistry::Global().Find(name))
    fw::RegisterComponent<StandInPanel<N>, BasePanel>(name, [](fw::TypeBuilder<StandInPanel<N>>&) {});
}

// One folder per test process (tests run in parallel processes), gone at its end.
struct StandInsRoot {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("fareway_hub_doors_" + std::to_string(::getpid()));
  ~StandInsRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A folder with a stand-in resource for each screen named: a bare panel, or an
// empty scene.
std::filesystem::path StandIns(const std::vector<std::string>& names) {
  static const StandInsRoot root;
  [[maybe_unused]] static const bool registered = [] {
    RegisterStandIn<0>("SkinShopPanel");
    RegisterStandIn<1>("UnlockSkinShopPanel");
    RegisterStandIn<2>("ShopPanel");
    RegisterStandIn<3>("GunShopPanel");
    return true;
  }();
  std::string folder = "with";
  for (const std::string& name : names) folder += "_" + name;
  const auto dir = root.path / folder;
  std::filesystem::create_directories(dir / "UI");
  std::filesystem::create_directories(dir / "Scenes");
  for (const std::string& name : names) {
    if (name.ends_with("Scene")) {
      std::ofstream(dir / "Scenes" / (name + ".json")) << R"({"objects": []})";
      continue;
    }
    std::ofstream(dir / "UI" / (name + ".json")) << R"({"name": ")" << name << R"(",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                     {"type": ")" << name << R"(", "formTransForm": "Frame", "rectTransform": "."}],
      "children": [{"name": "Frame", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}]
    })";
  }
  return dir;
}

std::vector<std::string> EveryStandIn() {
  std::vector<std::string> names;
  for (const Door& door : kDoors)
    if (std::ranges::find(kShipped, door.button) == kShipped.end()) names.push_back(door.panel ? door.panel : door.scene);
  return names;
}

testing::HarnessOptions WithStandIns(const std::vector<std::string>& names) {
  testing::HarnessOptions options = Returning(10, "2026-03-01 10:00:00");
  options.extraAssetsDirs = {StandIns(names)};
  return options;
}

fw::Vector2 PlaceOf(testing::GameHarness& game, const char* button) {
  const fw::GameObject* o = game.Find(std::string("MainPanel/") + button);
  const auto* rect = o ? dynamic_cast<const fw::RectTransform*>(o->GetTransform()) : nullptr;
  return rect ? rect->AnchoredPosition() : fw::Vector2{-1e6f, -1e6f};
}

TEST(MenusHubDoorsTest, OnlyTheDoorsWhoseScreensExistShowAndTheyCloseUp) {
  // With every screen there, each tile stands in its own place, as laid out.
  std::vector<fw::Vector2> places;
  {
    testing::GameHarness game{WithStandIns(EveryStandIn())};
    game.BootToMenu();
    for (const Door& door : kDoors) {
      EXPECT_TRUE(Shown(game, std::string("MainPanel/") + door.button)) << door.button;
      places.push_back(PlaceOf(game, door.button));
    }
  }
  for (size_t i = 1; i < places.size(); ++i) EXPECT_NE(places[i], places[i - 1]) << kDoors[i].button;

  struct Case {
    std::vector<std::string> standIns;
    std::vector<std::string> shown;  // in the order they take the places
  };
  const Case cases[] = {
      // Today every door ships: the panels and both scene-based flows.
      {{}, ShippedAnd({})},
      // A flow's tile waits for its scene, not for a panel of that name.
      {{"BundlesPanel", "ClassicPanel"}, ShippedAnd({})},
  };
  for (const Case& c : cases) {
    testing::GameHarness game{WithStandIns(c.standIns)};
    game.BootToMenu();
    size_t place = 0;
    for (const Door& door : kDoors) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), door.button) != c.shown.end();
      EXPECT_EQ(Shown(game, std::string("MainPanel/") + door.button), expected) << door.button;
      if (expected) {
        EXPECT_EQ(PlaceOf(game, door.button), places[place++]) << door.button;
      }
    }
    EXPECT_FALSE(game.LoggedError());
  }
}

TEST(MenusHubDoorsTest, EachDoorOpensItsScreenByName) {
  testing::GameHarness game{WithStandIns(EveryStandIn())};
  game.BootToMenu();
  game.Wait(1.0);
  UIManager& ui = UIManager::Instance();
  for (const Door& door : kDoors) {
    if (!door.panel) continue;
    game.ClearEvents();
    ASSERT_EQ(game.Click(std::string("MainPanel/") + door.button), std::nullopt) << door.button;
    EXPECT_NE(ui.FindPanel(door.panel), nullptr) << door.button;
    ui.HidePanel(door.panel);
    game.Wait(0.6);
  }
  EXPECT_FALSE(game.LoggedError());
}

TEST(MenusHubDoorsTest, TheFlowDoorsLoadTheirScenes) {
  for (const Door& door : kDoors) {
    if (door.panel) continue;
    testing::GameHarness game{WithStandIns({door.scene})};
    game.BootToMenu();
    game.Wait(1.0);
    ASSERT_EQ(game.Click(std::string("MainPanel/") + door.button), std::nullopt) << door.button;
    EXPECT_TRUE(game.WaitForScene(door.scene, 1)) << door.button;
  }
}

}  // namespace
}  // namespace fareway
