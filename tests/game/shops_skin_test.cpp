// The skin shops: the coin shop (SkinShopPanel), the video shop (UnlockSkinShopPanel)
// and the unlock dialog's skin mode, the skin-state rules both keep, and the coin
// shop's skin in use painting the cars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/prefab.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_spawner.h"
#include "game/car_paint.h"
#include "scenes/garage_scene.h"
#include "ui/rewards/unlock_panel.h"
#include "ui/shops/skin_shop_panel.h"
#include "ui/shops/skin_states.h"
#include "ui/shops/unlock_skin_shop_panel.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

// A target that is missing and one that is inactive both give false, so an EXPECT_FALSE on this
// does not prove that the object exists.
bool Visible(testing::GameHarness& game, const std::string& target) {
  const fw::GameObject* o = game.Find(target);
  return o && o->ActiveInHierarchy();
}

// A returning player at the hub; the test answers every video itself.
std::unique_ptr<testing::GameHarness> AtHub(std::vector<std::pair<std::string, fw::StoreValue>> extra = {}) {
  testing::HarnessOptions options;
  // With the host answering by hand, a video stays pending until the test calls Host with callMsg
  // or callFail. That leaves room to change panels or choices between the request and its answer.
  options.manualHost = true;
  options.store = {{"FirstTestValue", 1},
                   {"TestBrawns", 10},
                   {"TestBrawnsTime", std::string("2026-03-01 10:00:00")},
                   {"TestLevels", 1},
                   {"DrevanPackGetState", 1}};
  for (auto& value : extra) options.store.push_back(std::move(value));
  auto game = std::make_unique<testing::GameHarness>(options);
  // ASSERT macros cannot be used in a function that returns a value, so a failed boot is recorded
  // here and the caller still receives the harness.
  EXPECT_TRUE(game->BootToMenuAnsweringPictures());
  return game;
}

// Counts over the events the harness holds, so a caller interested in one step clears them first.
// The defaults given to value() let events without these fields pass as no match.
size_t Creations(const testing::GameHarness& game, const std::string& panel) {
  size_t n = 0;
  for (const auto& e : game.Events())
    if (e.value("ev", "") == "panel" && e.value("name", "") == panel && e.value("op", "") == "create") ++n;
  return n;
}

TEST(ShopsSkinTest, EachShopIsMadeOnceFromTheHubAndAFreshProfileWearsSkinZero) {
  auto game = AtHub();
  // The shops keep their states under separate key prefixes, so opening one must set up its own
  // skin 0 without the help of the other.
  for (const auto& [door, panel, prefix] : {std::tuple{"skinShopBtn", "SkinShopPanel", "TavroItemSkin"},
                                            std::tuple{"unlockSkinShopBtn", "UnlockSkinShopPanel", "WendrilItemSkin"}}) {
    // Drops the events of the boot and of the previous shop, so the count of 1 below belongs to
    // this click alone.
    game->ClearEvents();
    ASSERT_EQ(game->Click(std::string("MainPanel/") + door), std::nullopt) << door;
    game->Wait(0.6);
    EXPECT_EQ(Creations(*game, panel), 1u) << panel;
    // In the store 2 means in use, 1 means owned, and a missing key means not owned. Skin 1 is
    // therefore checked with HasKey and not against a number.
    EXPECT_EQ(game->Store().GetInt(std::string(prefix) + "0"), 2) << panel;
    EXPECT_FALSE(game->Store().HasKey(std::string(prefix) + "1")) << panel;
    // The hub's next door is clicked in the following round, so this shop is closed and given time
    // for its exit first.
    UIManager::Instance().HidePanel(panel);
    game->Wait(0.6);
  }
  // The default of -1 tells a key that was never written from a stored 0, which is the value
  // expected here.
  EXPECT_EQ(game->Store().GetInt("CurrentTavroSkinNum", -1), 0);
  EXPECT_EQ(game->Store().GetInt("CurrentWendrilSkinNum", -1), 0);
  EXPECT_FALSE(game->LoggedError());
}

TEST(ShopsSkinTest, BuyNeverLowersAStateAndUseRefusesASkinNotOwned) {
  // Skin 0 owned, skin 1 in use, the rest not owned; coins to spare.
  auto game = AtHub({{"TavroItemSkin0", 1}, {"TavroItemSkin1", 2}, {"CurrentTavroSkinNum", 1}, {"TestCoins", 9000}});
  auto* shop = UIManager::Instance().ShowPanel<SkinShopPanel>();
  ASSERT_NE(shop, nullptr);
  game->Wait(0.6);
  EXPECT_TRUE(Visible(*game, "SkinShopPanel/skin1Used"));
  EXPECT_TRUE(Visible(*game, "SkinShopPanel/skin0Use"));

  // A Buy that wrote 1 without looking at the state would take skin 1 from 2 down to 1, leaving no
  // skin in use while CurrentTavroSkinNum still named it.
  shop->Buy(1);  // in use
  shop->Buy(0);  // owned
  EXPECT_EQ(BrawnManager::Instance().Coins(), 9000);
  EXPECT_EQ(game->Store().GetInt("TavroItemSkin0"), 1);
  EXPECT_EQ(game->Store().GetInt("TavroItemSkin1"), 2);
  // This has to come before Use(3), whose refusal is expected to log an error.
  EXPECT_FALSE(game->LoggedError());

  shop->Use(3);
  EXPECT_TRUE(game->LoggedError()) << "a skin not owned cannot be put in use";
  // The refusal must not leave a key behind, not even one holding 0, because a missing key is how
  // the store says not owned.
  EXPECT_FALSE(game->Store().HasKey("TavroItemSkin3"));
  EXPECT_EQ(game->Store().GetInt("CurrentTavroSkinNum"), 1);
  EXPECT_TRUE(Visible(*game, "SkinShopPanel/skin3Buy"));

  shop->Use(0);
  // Counting over the whole list shows that the change also released the old skin: skin 1 has to
  // go from 2 to 1 when skin 0 goes from 1 to 2. Checking skin 0 alone would miss two skins in
  // use.
  int inUse = 0;
  for (int id = 0; id < static_cast<int>(shop->skinItems.size()); ++id)
    inUse += game->Store().GetInt("TavroItemSkin" + std::to_string(id)) == 2;
  EXPECT_EQ(inUse, 1);
  EXPECT_EQ(game->Store().GetInt("TavroItemSkin0"), 2);
  EXPECT_EQ(game->Store().GetInt("CurrentTavroSkinNum"), 0);
}

// Opens the video shop, asks for skin `id` and confirms in the unlock dialog.
void AskForSkin(testing::GameHarness& game, int id) {
  // A failed ASSERT returns from this helper but not from the test that called it, so the caller
  // wraps the call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(game.Click("MainPanel/unlockSkinShopBtn"), std::nullopt);
  game.Wait(0.6);
  ASSERT_EQ(game.Click("UnlockSkinShopPanel/skin" + std::to_string(id) + "Unlock"), std::nullopt);
  game.Wait(0.6);
  // The cast gives null both for a dialog that is not open and for a panel of another type, and
  // the ASSERT below stops on either.
  auto* dialog = dynamic_cast<UnlockPanel*>(UIManager::Instance().FindPanel("UnlockPanel"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetMode(), UnlockPanel::Mode::Skin);
  ASSERT_EQ(game.Click("UnlockPanel/unLockBtn"), std::nullopt);
  EXPECT_EQ(game.SentCount("TestADShowVideo", "unlockSkin"), 1u);
}

TEST(ShopsSkinTest, TheVideoPaysTheSkinAskedForAlsoAfterTheShopClosed) {
  auto game = AtHub();
  ASSERT_NO_FATAL_FAILURE(AskForSkin(*game, 2));
  // Another skin's button before the answer, then both screens closed.
  auto* shop = dynamic_cast<UnlockSkinShopPanel*>(UIManager::Instance().FindPanel("UnlockSkinShopPanel"));
  ASSERT_NE(shop, nullptr);
  // The video for skin 2 is already pending. If the reward followed the shop's latest choice
  // instead of the skin asked for, the answer would pay skin 3.
  shop->UnLock(3);
  UIManager::Instance().HidePanel("UnlockPanel");
  UIManager::Instance().HidePanel("UnlockSkinShopPanel");
  game->Wait(0.6);
  // The shop must really be gone before the host answers; otherwise the test would not show that
  // the payout works without the panel.
  ASSERT_EQ(UIManager::Instance().FindPanel("UnlockSkinShopPanel"), nullptr);

  game->Host("callMsg", "success");
  game->Frames(1);
  // The skin is paid as owned, 1, and not put in use.
  EXPECT_EQ(game->Store().GetInt("WendrilItemSkin2"), 1);
  EXPECT_FALSE(game->Store().HasKey("WendrilItemSkin3"));
  // The same dialog also unlocks levels. TestLevels keeps its boot value of 1, so the answer was
  // not paid as a level as well.
  EXPECT_EQ(game->Store().GetInt("TestLevels"), 1);
  EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on successfully obtaining a new skin!"), 1u);
  game->Host("callMsg", "success");  // a repeat pays nothing more
  game->Frames(1);
  EXPECT_EQ(game->SentCount("ADShowAlert", "Congratulations on successfully obtaining a new skin!"), 1u);
  EXPECT_FALSE(game->LoggedError());
}

TEST(ShopsSkinTest, AnUnlockNeverWritesOverTheSkinInUseAndAFailureChangesNothing) {
  // Skin 1 of the video shop in use: unlocking it again leaves it in use, shown unlocked.
  auto game = AtHub({{"WendrilItemSkin0", 1}, {"WendrilItemSkin1", 2}, {"CurrentWendrilSkinNum", 1}});
  ASSERT_EQ(game->Click("MainPanel/unlockSkinShopBtn"), std::nullopt);
  game->Wait(0.6);
  // In this shop a skin in use, state 2, also shows as unlocked and hides its unlock button.
  EXPECT_TRUE(Visible(*game, "UnlockSkinShopPanel/skin1Unlocked"));
  EXPECT_FALSE(Visible(*game, "UnlockSkinShopPanel/skin1Unlock"));
  auto* shop = dynamic_cast<UnlockSkinShopPanel*>(UIManager::Instance().FindPanel("UnlockSkinShopPanel"));
  ASSERT_NE(shop, nullptr);
  // The hidden button cannot be clicked, so the methods are called directly. UnLock names the skin
  // and UnLockSkin then asks for it, so the order matters.
  shop->UnLock(1);
  shop->UnLockSkin();
  game->Host("callMsg", "success");
  game->Frames(1);
  // Writing 1 on success would lose the in-use mark while CurrentWendrilSkinNum still named skin
  // 1.
  EXPECT_EQ(game->Store().GetInt("WendrilItemSkin1"), 2);

  shop->UnLock(2);
  shop->UnLockSkin();
  game->Host("callFail", "closed");
  game->Frames(1);
  EXPECT_FALSE(game->Store().HasKey("WendrilItemSkin2"));
  EXPECT_EQ(game->SentCount("ADShowAlert", "Failed to claim skin!"), 1u);
}

TEST(ShopsSkinTest, TheUnlockDialogStillUnlocksALevelWhenALevelOpensIt) {
  auto game = AtHub();
  auto* dialog = UIManager::Instance().ShowPanel<UnlockPanel>();
  ASSERT_NE(dialog, nullptr);
  game->Wait(0.4);
  // The dialog is opened here without the skin shop, so it has to come up in Level mode, with the
  // level offer shown and the skin offer hidden.
  EXPECT_EQ(dialog->GetMode(), UnlockPanel::Mode::Level);
  EXPECT_TRUE(Visible(*game, "UnlockPanel/Offer"));
  EXPECT_FALSE(Visible(*game, "UnlockPanel/SkinOffer"));
  ASSERT_EQ(game->Click("UnlockPanel/unLockBtn"), std::nullopt);
  EXPECT_EQ(game->SentCount("TestADShowVideo", "unLock"), 1u);
  // The two modes ask for videos under different names; checking both counts shows that the level
  // request did not also go out as a skin request.
  EXPECT_EQ(game->SentCount("TestADShowVideo", "unlockSkin"), 0u);
}

TEST(ShopsSkinTest, ItemIdsOutOfListOrderAreNamed) {
  auto game = AtHub();
  EXPECT_TRUE(CheckSkinIds("SkinShopPanel", {{"Skin0", 0}, {"Skin1", 1}}));
  EXPECT_FALSE(game->LoggedError());
  // Cherry has id 2 at place 1 and Ocean has id 1 at place 2. Both lines are expected, so the
  // check must go on after its first mismatch.
  EXPECT_FALSE(CheckSkinIds("SkinShopPanel", {{"Skin0", 0}, {"Cherry", 2}, {"Ocean", 1}}));
  EXPECT_TRUE(game->Logged(
      "SkinShopPanel: skin item 'Cherry' has id 2 at place 1 of skinItems; ids must run 0, 1, 2 ... in list order"));
  EXPECT_TRUE(game->Logged(
      "SkinShopPanel: skin item 'Ocean' has id 1 at place 2 of skinItems; ids must run 0, 1, 2 ... in list order"));
}

// If the car, its vehicle, the Body object or the mesh is missing, the result is the clear colour.
// That matches neither expected paint, so a broken car fails the comparison and no null pointer is
// followed.
fw::Color BodyColour(const fw::GameObject* car) {
  const fw::Vehicle* vehicle = car ? car->GetComponentInChildren<fw::Vehicle>(true) : nullptr;
  const fw::GameObject* body = vehicle ? vehicle->GetGameObject()->Find("Body") : nullptr;
  const auto* mesh = body ? body->GetComponent<fw::MeshRenderer>() : nullptr;
  return mesh ? mesh->color : fw::Color::Clear();
}

constexpr fw::Color kFactoryYellow{0xF2 / 255.0f, 0xC1 / 255.0f, 0x2E / 255.0f, 1};
constexpr fw::Color kCherry{0xE5 / 255.0f, 0x53 / 255.0f, 0x4B / 255.0f, 1};

TEST(ShopsSkinTest, TheSkinInUsePaintsTheGarageCarsAndTheRideAndTheFactorySkinKeepsThem) {
  struct Case {
    int skin;
    fw::Color body;
  };
  for (const Case& c : {Case{0, kFactoryYellow}, Case{1, kCherry}}) {
    testing::HarnessOptions options;  // the built-in host answers
    // In the skin 0 case the store still marks skin 1 with 2. The yellow expected there shows that
    // the paint follows CurrentTavroSkinNum and not the item states.
    options.store = {{"DrevanPackGetState", 1},
                     {"TavroItemSkin0", 1},
                     {"TavroItemSkin1", 2},
                     {"CurrentTavroSkinNum", c.skin}};
    // The harness lives inside the loop body, so it is destroyed before the next case builds its
    // own.
    auto game = std::make_unique<testing::GameHarness>(options);
    game->BootToMenu();
    game->Wait(0.5);
    ASSERT_EQ(game->Click("MainPanel/playOneBtn"), std::nullopt);
    ASSERT_TRUE(game->WaitForScene("GarageScene", 10));
    game->Frames(2);
    const GarageScene* garage = fw::FindObjectOfType<GarageScene>();
    ASSERT_NE(garage, nullptr);
    ASSERT_FALSE(garage->trains.empty());
    EXPECT_EQ(BodyColour(garage->trains[0].Get()), c.body) << "skin " << c.skin;

    ASSERT_EQ(game->Click("GaragePanel/startBtn"), std::nullopt);
    game->Wait(1);
    ASSERT_EQ(game->Click("LevelPanel/levelButtons.0"), std::nullopt);
    ASSERT_TRUE(game->WaitForScene("GameScene", 10));
    game->Frames(2);
    const fw::VehicleSpawner* spawner = fw::FindObjectOfType<fw::VehicleSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(spawner->Current(), nullptr);
    // The ride is a different object from the garage car and is spawned in another scene, so it
    // has to be painted again there.
    EXPECT_EQ(BodyColour(spawner->Current()->GetGameObject()), c.body) << "skin " << c.skin;
  }
}

TEST(ShopsSkinTest, ASkinWithNoPaintLeavesTheCar) {
  auto game = AtHub();
  // The panel is fetched for the length of its list alone. Taking the id past the end from
  // skinItems keeps it out of range when skins are added.
  auto* shop = UIManager::Instance().GetPanel<SkinShopPanel>();
  ASSERT_NE(shop, nullptr);
  // Every skin of the shop but the factory one has a paint; one past the list has none.
  for (int skin : {0, static_cast<int>(shop->skinItems.size())}) {
    fw::GameObject* car = fw::Instantiate("Vehicles/Car0");
    ASSERT_NE(car, nullptr);
    // Both ids must leave the colour the prefab came with: 0 as the factory skin, the list's size
    // as an id without a paint.
    PaintCar(car, skin);
    EXPECT_EQ(BodyColour(car), kFactoryYellow) << skin;
    // Each id gets a new car, so paint left by one round could not hide or cause a failure in the
    // next.
    fw::Destroy(car);
  }
}

}  // namespace
}  // namespace fareway
