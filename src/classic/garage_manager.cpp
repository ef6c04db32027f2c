/*
 * Runs the garage: browsing the vehicles, buying them and passing the chosen one on as "Auto".
 * Everything turns on `index`: stepping moves it, the ownership check sets the price and buttons
 * for it, buying charges for it and going on stores it. Money, prices and ownership are read from
 * the store at each use, and a method that changes them also saves them.
 */
#include "classic/garage_manager.h"

#include <fmt/format.h>

#include "classic/classic_flow.h"
#include "core/panel_controls.h"
#include "core/saturating_add.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"

namespace fareway {

using classic::StoredInt;
using classic::StoreInt;

void Garage_Manager::Start() {
  // The ownership key of a vehicle named "AutoMobile0" at index 0. It is written on each visit,
  // before the check at the end of Start reads it.
  StoreInt("AutoMobile00", 1);
  StoreInt("Auto", index);
  ShowTotal();
  if (StoredInt("StartedFirstTime") == 0) {
    // The mark and the prices go in one save: a first visit cut short leaves
    // neither, never the mark without the prices (every vehicle free).
    StoreInt("StartedFirstTime", 1);
    // Starts at 1 because the first vehicle is already owned and needs no price.
    for (int i = 1; i < classic::VehicleCount(_Container); ++i) {
      const fw::GameObject* vehicle = classic::VehicleAt(_Container, i, "Garage_Manager");
      const std::string key = classic::CostKey(*vehicle);
      // The price is added to what is stored; a missing key reads 0, which gives 0 + 1000 = 1000.
      const int32_t cost = SaturatingAdd(StoredInt(key), kFirstPrice);
      StoreInt(key, cost);
      fw::LogInfo(fmt::format("{}: {}", key, cost));
    }
  }
  classic::Save();
  Bought_Or_Not_Check();
}

void Garage_Manager::ShowTotal() { classic::ShowText(_TotalEarning, std::to_string(StoredInt("TotalEarning"))); }

void Garage_Manager::Bought_Or_Not_Check() {
  const fw::GameObject* vehicle = classic::VehicleAt(_Container, index, "Garage_Manager");
  if (!vehicle) return;
  classic::ShowText(_Curent_Auto_Price, std::to_string(StoredInt(classic::CostKey(*vehicle))));
  // `_Next` and `_Buy` are opposites, so the way forward opens only with a vehicle the player
  // owns.
  const bool owned = StoredInt(classic::OwnedKey(*vehicle, index)) == 1;
  classic::SetInteractable(_Next, owned);
  classic::SetShown(_Buy, !owned);
}

// Moves without wrapping round: with three vehicles and index 2, a step of +1 would reach 3 and is
// ignored.
void Garage_Manager::Step(int by) {
  const int count = classic::VehicleCount(_Container);
  const int to = index + by;
  if (to < 0 || to >= count) return;
  // `index` is a registered public field and may start outside the list, where VehicleAt returns
  // null. From -1, a step of +1 skips the hiding and shows vehicle 0.
  if (index >= 0 && index < count) classic::VehicleAt(_Container, index, "Garage_Manager")->SetActive(false);
  index = to;
  classic::VehicleAt(_Container, index, "Garage_Manager")->SetActive(true);
  Bought_Or_Not_Check();
}

void Garage_Manager::N() {
  Step(+1);
  PlayButtonSound();
}

void Garage_Manager::P() {
  Step(-1);
  PlayButtonSound();
}

void Garage_Manager::_Buy_Auto() {
  PlayButtonSound();
  fw::GameObject* vehicle = classic::VehicleAt(_Container, index, "Garage_Manager");
  if (!vehicle) return;
  const std::string owned = classic::OwnedKey(*vehicle, index);
  if (StoredInt(owned) == 1) return;  // already the player's: no second charge
  const int32_t cost = StoredInt(classic::CostKey(*vehicle));
  const int32_t total = StoredInt("TotalEarning");
  // The exact amount is enough: 1000 buys a vehicle priced 1000 and leaves 0.
  if (total < cost) return;
  // Widened before the minus sign, because the negative of the lowest int32_t does not fit in 32
  // bits.
  StoreInt("TotalEarning", SaturatingAdd(total, -int64_t{cost}));
  StoreInt(owned, 1);
  // The charge and the ownership go in one save, after both are set.
  classic::Save();
  ShowTotal();
  // "Blinko": the total swells twice.
  if (fw::Text* text = _TotalEarning.Get()) {
    fw::Transform* t = text->GetTransform();
    t->SetLocalScale({1, 1, 1});
    // Four yoyo loops run 1, 1.25, 1, 1.25, 1 in 4 x 0.15 = 0.6 seconds. An odd number of loops
    // would end on the enlarged size.
    fw::DoScale(t, 1.25f, 0.15f).SetLoops(4, fw::LoopType::Yoyo).SetTarget(text);
  }
  classic::SetShown(_Buy, false);
  classic::SetInteractable(_Next, true);
}

// The buttons need no update here, since they depend on ownership and not on the total.
void Garage_Manager::WatchThis() {
  StoreInt("TotalEarning", SaturatingAdd(StoredInt("TotalEarning"), kWatchReward));
  classic::Save();
  ShowTotal();
  PlayButtonSound();
}

void Garage_Manager::Back() {
  classic::LoadBehindOverlay(_Loading, "Menu");
  PlayButtonSound();
}

void Garage_Manager::Next() {
  PlayButtonSound();
  // Stepping still works while a scene is loading, so without this check a later tap could replace
  // the stored choice.
  if (fw::Runtime::Current().Scenes().HasPending()) return;
  StoreInt("Auto", index);
  classic::Save();
  classic::LoadBehindOverlay(_Loading, "EpisodeSelection");
}

FW_REGISTER_COMPONENT(Garage_Manager, fw::Component) {
  t.Field("_Loading", &Garage_Manager::_Loading)
      .Field("index", &Garage_Manager::index)
      .Field("_Buy", &Garage_Manager::_Buy)
      .Field("_Next", &Garage_Manager::_Next)
      .Field("_TotalEarning", &Garage_Manager::_TotalEarning)
      .Field("_Curent_Auto_Price", &Garage_Manager::_Curent_Auto_Price)
      .Field("_Container", &Garage_Manager::_Container)
      .Method("Bought_Or_Not_Check", &Garage_Manager::Bought_Or_Not_Check)
      .Method("N", &Garage_Manager::N)
      .Method("P", &Garage_Manager::P)
      .Method("_Buy_Auto", &Garage_Manager::_Buy_Auto)
      .Method("WatchThis", &Garage_Manager::WatchThis)
      .Method("Back", &Garage_Manager::Back)
      .Method("Next", &Garage_Manager::Next);
}

}  // namespace fareway
