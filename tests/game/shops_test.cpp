// The role and wear shop and the gun shop: a fresh profile, buying and using, what a
// purchase may not do, the outfit figure's bounds, the entries' ids, and the gun
// shop's stat bars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/game_harness.h"
#include "ui/shops/gun_shop_panel.h"
#include "ui/shops/shop_panel.h"

namespace fareway {
namespace {

using Presets = std::vector<std::pair<std::string, fw::StoreValue>>;

// A returning player on the hub with `coins`, the store holding `store` on top.
class ShopsTest : public ::testing::Test {
 protected:
  // A test may call this again for another case. What it gets then comes from the values passed
  // in, not from the previous run.
  void Boot(int coins, Presets store = {}) {
    testing::HarnessOptions options;
    options.store = {{"DrevanPackGetState", 1}, {"TestCoins", coins}};
    options.store.insert(options.store.end(), store.begin(), store.end());
    // make_unique builds the new harness before the assignment drops the old one, so without the
    // reset two would exist at once.
    game.reset();  // one runtime at a time
    game = std::make_unique<testing::GameHarness>(options);
    game->BootToMenu();
  }
  // Opens a shop from the hub's strip and lets its entrance finish.
  void Open(const std::string& door) {
    Tap("MainPanel/" + door);
    game->Wait(0.5);
  }
  // A failed click ends Tap but not the test around it, so later expectations may fail as well;
  // the first failure names the target.
  void Tap(const std::string& target) {
    ASSERT_EQ(game->Click(target), std::nullopt) << target;
    game->Frames(1);
  }
  bool Visible(const std::string& target) const {
    const fw::GameObject* go = game->Find(target);
    return go && go->ActiveInHierarchy();
  }
  // Returns a placeholder holding the target instead of an empty string, so a failed comparison
  // says which text was not found.
  std::string TextOf(const std::string& target) const {
    const fw::GameObject* go = game->Find(target);
    const fw::Text* text = go ? go->GetComponent<fw::Text>() : nullptr;
    return text ? text->text : "<no text at " + target + ">";
  }
  // A missing bar gives -1, which no expected fill between 0 and 1 can match.
  float Fill(const fw::Ref<fw::Image>& bar) const { return bar ? bar->FillAmount() : -1.0f; }
  // -99 stands for a missing key. It is no item state, and it differs from -1, which
  // CurrentWearNum may hold.
  int Stored(const std::string& key) const { return game->Store().GetInt(key, -99); }
  size_t Count(const std::string& ev, const std::string& name, const std::string& op) const {
    size_t n = 0;
    for (const auto& e : game->Events())
      if (e["ev"] == ev && e.value("name", "") == name && e.value("op", "") == op) ++n;
    return n;
  }
  // Looks for a part of the message in error lines alone. The order of the conditions matters:
  // level and text are read after the event is known to be a log line.
  bool ErrorMentions(const std::string& part) const {
    for (const auto& e : game->Events())
      if (e["ev"] == "log" && e["level"] == "error" && e["text"].get<std::string>().find(part) != std::string::npos)
        return true;
    return false;
  }
  ShopPanel* Shop() const { return dynamic_cast<ShopPanel*>(UIManager::Instance().FindPanel("ShopPanel")); }
  GunShopPanel* Guns() const {
    return dynamic_cast<GunShopPanel*>(UIManager::Instance().FindPanel("GunShopPanel"));
  }
  // The store keys of one list that hold 2 (in use).
  std::vector<int> InUse(const std::string& prefix, int count) const {
    // Returning the ids and not a count lets a failure show which entries are in use, including
    // two at once.
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
      if (Stored(prefix + std::to_string(i)) == 2) ids.push_back(i);
    return ids;
  }

  std::unique_ptr<testing::GameHarness> game;
};

TEST_F(ShopsTest, AFreshProfileFindsOneShopWithRoleZeroInUseAndNoOutfit) {
  Boot(0);
  Open("shopBtn");
  // The entries were made with the shop and asked for no second one.
  EXPECT_EQ(Count("panel", "ShopPanel", "create"), 1u);
  EXPECT_EQ(Stored("BlenorItemSkin0"), 2);
  EXPECT_EQ(Stored("CurrentSkinNum"), 0);
  // The two lists start differently: role 0 is put in use on a fresh profile, while no wear is, so
  // its key must be absent and no outfit shown.
  EXPECT_FALSE(game->Store().HasKey("CurrentWearNum"));
  EXPECT_TRUE(Visible("ShopPanel/role0Used"));
  // The array starts at role 1, so role 2 reads index 1, X1500. Wear prices below start at wear 0
  // and have no X.
  const char* rolePrices[] = {"X800", "X1500", "X3000"};
  for (int n = 1; n <= 3; ++n) {
    const std::string role = "ShopPanel/role" + std::to_string(n);
    EXPECT_TRUE(Visible(role + "Buy")) << role;
    EXPECT_FALSE(Visible(role + "Use")) << role;
    EXPECT_EQ(TextOf(role + "Price"), rolePrices[n - 1]) << role;
  }
  Tap("ShopPanel/WearBtn");
  const char* wearPrices[] = {"300", "600", "1000", "2000"};
  for (int n = 0; n < 4; ++n) {
    const std::string wear = "ShopPanel/wear" + std::to_string(n);
    EXPECT_TRUE(Visible(wear + "Buy")) << wear;
    EXPECT_FALSE(Visible(wear + "Used")) << wear;
    EXPECT_EQ(TextOf(wear + "Price"), wearPrices[n]) << wear;
    EXPECT_FALSE(Visible("ShopPanel/Outfit" + std::to_string(n))) << n;
  }
  EXPECT_FALSE(game->LoggedError());
}

TEST_F(ShopsTest, ExactlyOneEntryOfEachListIsInUseWhateverIsBoughtAndUsed) {
  struct List {
    const char* tab;
    const char* kind;
    const char* prefix;
    const char* current;
  };
  for (const List& list : {List{"RoleBtn", "role", "BlenorItemSkin", "CurrentSkinNum"},
                           List{"WearBtn", "wear", "BlenorItemWear", "CurrentWearNum"}}) {
    // Enough for everything bought below: roles 1 to 3 cost 800 + 1500 + 3000 = 5300, and wears 1
    // to 3 cost 600 + 1000 + 2000 = 3600.
    Boot(100000);
    Open("shopBtn");
    Tap(std::string("ShopPanel/") + list.tab);
    const std::string entry = std::string("ShopPanel/") + list.kind;
    for (int n : {1, 3, 2}) Tap(entry + std::to_string(n) + "Buy");
    // The order takes entry 1 out of use and back in again. Entry 3 is used first and then
    // replaced, so the 1 it holds after the loop is a return from 2.
    for (int n : {3, 1, 2, 1}) {
      Tap(entry + std::to_string(n) + "Use");
      // Looking through all four entries shows the release as well as the use: once entry 1
      // follows entry 3, the list must be {1} and not {1, 3}.
      EXPECT_EQ(InUse(list.prefix, 4), std::vector<int>{n}) << list.kind << " " << n;
      EXPECT_EQ(Stored(list.current), n) << list.kind;
      for (int other = 0; other < 4; ++other)
        EXPECT_EQ(Visible(entry + std::to_string(other) + "Used"), other == n) << list.kind << " " << other;
    }
    // Bought, never used: owned and out of use.
    EXPECT_EQ(Stored(std::string(list.prefix) + "3"), 1) << list.kind;
    EXPECT_FALSE(game->LoggedError()) << list.kind;
  }
}

TEST_F(ShopsTest, BuyingWhatIsOwnedOrUsingWhatIsNotChangesNothing) {
  Boot(5000);
  Open("shopBtn");
  ShopPanel* shop = Shop();
  ASSERT_NE(shop, nullptr);
  shop->Buy(0);  // in use: buying it again must not set it back to owned
  shop->Use(2);  // never bought
  shop->UseWear(1);
  // 9 and -1 lie outside the ids 0 to 3 on either side, and neither may be used to index the list.
  shop->Buy(9);  // no such role
  shop->BuyWear(-1);
  // 5000 covers the dearest role at 3000, so the unchanged balance comes from the refusals and not
  // from a lack of coins.
  EXPECT_EQ(BrawnManager::Instance().Coins(), 5000);
  EXPECT_EQ(Stored("BlenorItemSkin0"), 2);
  EXPECT_EQ(Stored("CurrentSkinNum"), 0);
  EXPECT_FALSE(game->Store().HasKey("BlenorItemSkin2"));
  EXPECT_FALSE(game->Store().HasKey("CurrentWearNum"));
  EXPECT_TRUE(ErrorMentions("BlenorItemSkin2 is not owned"));
  EXPECT_TRUE(ErrorMentions("no entry with id 9 in skinItems"));
  // A refusal for any of these reasons must not be answered with the coin offer, which belongs to
  // a purchase the player cannot afford.
  EXPECT_EQ(UIManager::Instance().FindPanel("GetCoinsPanel"), nullptr);
}

TEST_F(ShopsTest, OneCoinShortOpensTheCoinOfferAndChangesNothing) {
  struct Case {
    const char* door;
    const char* tab;  // or null
    const char* pick;  // or null
    const char* buy;
    int price;
    const char* key;
  };
  const Case cases[] = {
      {"shopBtn", nullptr, nullptr, "ShopPanel/role1Buy", 800, "BlenorItemSkin1"},
      {"shopBtn", "ShopPanel/WearBtn", nullptr, "ShopPanel/wear1Buy", 600, "BlenorItemWear1"},
      {"gunShopBtn", nullptr, "GunShopPanel/gun1Pick", "GunShopPanel/buyBtn", 500, "PellaneGun1"},
  };
  // Each case starts one coin below its price, for example 799 coins for the role at 800, which
  // pins the comparison at its edge. The gun shop has one buy button for the gun picked, so its
  // case has to pick first.
  for (const Case& c : cases) {
    Boot(c.price - 1);
    Open(c.door);
    if (c.tab) Tap(c.tab);
    if (c.pick) Tap(c.pick);
    Tap(c.buy);
    EXPECT_NE(UIManager::Instance().FindPanel("GetCoinsPanel"), nullptr) << c.buy;
    EXPECT_EQ(BrawnManager::Instance().Coins(), c.price - 1) << c.buy;
    // Neither state may be written: a key with any value would mean the entry had changed.
    EXPECT_FALSE(game->Store().HasKey(c.key)) << c.buy;
    EXPECT_EQ(Count("panel", "MsgPanel", "show"), 0u) << c.buy;
  }
}

TEST_F(ShopsTest, TheFigureWearsTheStoredOutfitOnlyWhenItIsInTheList) {
  struct Case {
    int stored;  // -99: no key
    int shown;   // -1: none
    bool error;
  };
  // A missing key and a stored -1 both mean no outfit and stay silent. 4 and -2 lie just outside
  // the accepted range of -1 to 3, so they show nothing and log an error.
  for (const Case& c : {Case{-99, -1, false}, Case{-1, -1, false}, Case{0, 0, false}, Case{3, 3, false},
                        Case{4, -1, true}, Case{-2, -1, true}}) {
    Presets store;
    // -99 marks the case without a key and is not itself put in the store.
    if (c.stored != -99) store.push_back({"CurrentWearNum", c.stored});
    Boot(0, store);
    Open("shopBtn");
    Tap("ShopPanel/WearBtn");
    // With shown at -1 no n matches, so all four outfits have to be hidden.
    for (int n = 0; n < 4; ++n)
      EXPECT_EQ(Visible("ShopPanel/Outfit" + std::to_string(n)), n == c.shown) << c.stored << " " << n;
    EXPECT_EQ(ErrorMentions("WearEquip: stored CurrentWearNum"), c.error) << c.stored;
  }
}

TEST_F(ShopsTest, EntryIdsOutOfListOrderAreNamedWhenTheShopLoads) {
  Boot(5000);
  ShopPanel* shop = UIManager::Instance().GetPanel<ShopPanel>();  // made, not yet shown or initialised
  ASSERT_NE(shop, nullptr);
  // The id is changed before ShowPanel because the check runs when the shop initialises; a later
  // change would go unreported.
  shop->wearItems[2]->id = 5;
  UIManager::Instance().ShowPanel<ShopPanel>();
  game->Frames(1);
  EXPECT_TRUE(ErrorMentions("ShopPanel: wearItems entry 2 ('Wear2') has id 5"));
  // The panels index by id: neither the id nor the place reaches the odd entry.
  shop->BuyWear(5);
  shop->BuyWear(2);
  // The 5000 coins would cover wear 2 at 1000, so both purchases were refused for the id and not
  // for the price.
  EXPECT_EQ(BrawnManager::Instance().Coins(), 5000);
  EXPECT_FALSE(game->Store().HasKey("BlenorItemWear2"));
  EXPECT_FALSE(game->Store().HasKey("BlenorItemWear5"));
}

TEST_F(ShopsTest, GunBarsFillAtARateInGameSecondsAndStopAtTheStat) {
  Boot(0);
  Open("gunShopBtn");
  GunShopPanel* guns = Guns();
  ASSERT_NE(guns, nullptr);
  // Choosing a gun starts both bars at zero, and they fill at 1.0 per game second. After 0.5 s the
  // damage bar is half full, while the fire-rate bar reached its 0.1 after a tenth of a second and
  // had to stop there.
  guns->GetGun(4);  // damage 1.0, fire rate 0.1
  game->Wait(0.5);
  EXPECT_NEAR(Fill(guns->damageBar), 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(Fill(guns->fireRateBar), 0.1f);
  // 1.5 s have now passed, more than the full bar needs, so the value is exact and takes no
  // tolerance for frame steps.
  game->Wait(1.0);
  EXPECT_FLOAT_EQ(Fill(guns->damageBar), 1.0f);

  // At half speed half a second of play fills a quarter.
  fw::Time::SetTimeScale(0.5f);
  // Choosing the gun already selected starts its bars again from zero.
  guns->GetGun(4);
  EXPECT_FLOAT_EQ(Fill(guns->damageBar), 0.0f);
  game->Wait(0.5);
  EXPECT_NEAR(Fill(guns->damageBar), 0.25f, 0.03f);
  // The time scale is set through a static call, so it is put back before another test runs.
  fw::Time::SetTimeScale(1.0f);
}

TEST_F(ShopsTest, AnUnknownGunOrAGunOwnedAlreadyChangesNothing) {
  Boot(5000, {{"PellaneGun2", 1}});
  Open("gunShopBtn");
  GunShopPanel* guns = Guns();
  ASSERT_NE(guns, nullptr);
  Tap("GunShopPanel/gun2Pick");
  EXPECT_EQ(TextOf("GunShopPanel/GunPrice"), "Owned");
  EXPECT_FALSE(Visible("GunShopPanel/buyBtn"));
  // An unknown id must leave the earlier choice alone: gun 2 stays selected and its name stays on
  // screen, along with the error line.
  guns->GetGun(7);
  guns->GetGun(-1);
  EXPECT_EQ(guns->selectGunId, 2);
  EXPECT_EQ(TextOf("GunShopPanel/GunName"), "SMG");
  EXPECT_TRUE(ErrorMentions("GunShopPanel: no entry with id 7 in gunsItems"));
  guns->BuyGun(2);
  guns->BuyGun(0);
  guns->BuyGun(7);
  // Gives a message panel a frame to appear before its absence is checked.
  game->Frames(1);
  EXPECT_EQ(BrawnManager::Instance().Coins(), 5000);
  EXPECT_EQ(Count("panel", "MsgPanel", "show"), 0u);
}

}  // namespace
}  // namespace fareway
