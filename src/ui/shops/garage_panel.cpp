/*
 * Lets the player page through the garage's vehicles, buy them with coins and pick one to play
 * with. The vehicles live in GarageScene, while the store keeps an owned flag per vehicle id and
 * the id of the current one. SelectTrain brings the scene, price, name and buttons in line with
 * one vehicle and remembers it in selectTrainInfo, which UnlockTrain and StartGame then act on.
 * Vehicle ids are also used as positions in the scene's list, so the two must agree.
 */
#include "ui/shops/garage_panel.h"

#include <fmt/format.h>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/vehicle/vehicle.h"
#include "host/ad_show.h"

namespace fareway {

namespace {

fw::Store& GetStore() { return fw::Runtime::Current().GetStore(); }

void SetShown(fw::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void GaragePanel::Init() {
  garageScene = fw::FindObjectOfType<GarageScene>();
  if (!garageScene) fw::LogError("GaragePanel: no GarageScene in the scene, so there are no vehicles to show");

  OnClick(startBtn, this, &GaragePanel::StartGame);
  OnClick(backBtn, this, &GaragePanel::GoHome);
  if (fw::Button* b = coinsBtn.Get()) {
    b->onClick.AddListener([] {
      UIManager::Instance().ShowPanel("GetCoinsPanel");
      BKMusic::Instance().PlaySound("Sounds/Button");
    });
  }
  OnClick(prevBtn, this, &GaragePanel::PagePrev);
  OnClick(nextBtn, this, &GaragePanel::PageNext);
  OnClick(unlockBtn, this, &GaragePanel::UnlockTrain);

  fw::Store& store = GetStore();
  for (int i = 0; i < TrainCount(); ++i) {
    TrainItem* train = TrainAt(i);
    if (!train) continue;
    // Vehicle 0 is given for free the first time and made the current one, so a new player has
    // something to start with. A flag already stored skips this, which keeps a later choice from
    // being reset.
    if (train->id == 0 && store.GetInt(SaveTrainName + "0", 0) == 0) {
      store.SetInt(SaveTrainName + "0", 1);
      store.SetInt(SaveCurrentTrainName, 0);
      store.Save();
    }
    // The owned flag is stored under SaveTrainName followed by the id; a missing key reads as 0,
    // not owned.
    train->UpdateState(store.GetInt(SaveTrainName + std::to_string(train->id), 0));
  }

  // StartGame stores a vehicle's id under this key and here it is read as a list position, which
  // works only while each id equals its index in GarageScene.trains.
  pageIndex = store.GetInt(SaveCurrentTrainName, 0);
  // The range is checked only when there are vehicles; with an empty list or no scene the stored
  // choice is kept instead of being overwritten with 0.
  if (TrainCount() > 0 && (pageIndex < 0 || pageIndex >= TrainCount())) {
    fw::LogError(fmt::format("GaragePanel: stored {} {} is not one of the {} vehicles; the first one is current",
                             SaveCurrentTrainName, pageIndex, TrainCount()));
    pageIndex = 0;
    store.SetInt(SaveCurrentTrainName, 0);
    store.Save();
  }
  SelectTrain(pageIndex);
  ChangeCoins();
}

void GaragePanel::ChangeCoins() {
  if (fw::Text* text = coins.Get()) text->SetText(std::to_string(BrawnManager::Instance().Coins()));
}

int GaragePanel::TrainCount() const {
  const GarageScene* scene = garageScene.Get();
  return scene ? static_cast<int>(scene->trains.size()) : 0;
}

// Returns null for a missing scene, a number out of range, an empty entry or an object without
// TrainItem, so callers must test the result. The missing scene is not logged here because Init
// already reports it.
TrainItem* GaragePanel::TrainAt(int num) const {
  const GarageScene* scene = garageScene.Get();
  if (!scene) return nullptr;
  if (num < 0 || num >= TrainCount()) {
    fw::LogError(fmt::format("GaragePanel: no vehicle {} in GarageScene.trains ({} vehicles)", num, TrainCount()));
    return nullptr;
  }
  fw::GameObject* go = scene->trains[static_cast<size_t>(num)].Get();
  TrainItem* train = go ? go->GetComponent<TrainItem>() : nullptr;
  if (!train) fw::LogError(fmt::format("GaragePanel: GarageScene.trains entry {} carries no TrainItem", num));
  return train;
}

// If the entry has no TrainItem, this returns before touching anything, and selectTrainInfo still
// points to the vehicle selected before.
void GaragePanel::SelectTrain(int num) {
  TrainItem* train = TrainAt(num);
  if (!train) return;
  selectTrainInfo = train;
  RefTrain(num);
  fw::Text* price = trainPrice.Get();
  // State 1 is an owned vehicle: the price goes away and the start button takes the place of the
  // unlock button. State 0 does the reverse. Another state would leave these controls as they
  // were.
  if (train->state == 1) {
    if (price) {
      price->SetText("");
      price->GetGameObject()->SetActive(false);
    }
    SetShown(trainPriceObj.Get(), false);
    if (fw::Button* b = startBtn.Get()) b->GetGameObject()->SetActive(true);
    if (fw::Button* b = unlockBtn.Get()) b->GetGameObject()->SetActive(false);
  } else if (train->state == 0) {
    if (price) {
      price->SetText(fmt::format("X{}", train->price));
      price->GetGameObject()->SetActive(true);
    }
    SetShown(trainPriceObj.Get(), true);
    if (fw::Button* b = startBtn.Get()) b->GetGameObject()->SetActive(false);
    if (fw::Button* b = unlockBtn.Get()) b->GetGameObject()->SetActive(true);
  }
  if (fw::Text* name = trainName.Get()) {
    // The search includes inactive children, so the name is found even when the vehicle's own
    // object is switched off; without a vehicle the old name is cleared.
    const fw::Vehicle* car = train->GetGameObject()->GetComponentInChildren<fw::Vehicle>(true);
    name->SetText(car ? car->displayName : "");
  }
}

void GaragePanel::RefTrain(int num) {
  const GarageScene* scene = garageScene.Get();
  if (!scene) return;
  // All entries are hidden before one is shown, so at most one vehicle is active; CarStats takes
  // the first active entry as the car on show.
  for (const auto& entry : scene->trains) SetShown(entry.Get(), false);
  if (num >= 0 && num < TrainCount()) SetShown(scene->trains[static_cast<size_t>(num)].Get(), true);
}

// Copies the owned flags from the store into the TrainItems. SelectTrain reads the state from the
// item, not from the store, so this must run after a flag has changed.
void GaragePanel::RefItem() {
  fw::Store& store = GetStore();
  for (int i = 0; i < TrainCount(); ++i) {
    if (TrainItem* train = TrainAt(i)) train->UpdateState(store.GetInt(SaveTrainName + std::to_string(train->id), 0));
  }
}

void GaragePanel::UnlockTrain() {
  BKMusic::Instance().PlaySound("Sounds/Button");
  const TrainItem* shown = selectTrainInfo.Get();
  if (!shown) {
    fw::LogError("GaragePanel: no vehicle is shown, so there is nothing to unlock");
    return;
  }
  const int id = shown->id;
  TrainItem* train = TrainAt(id);
  if (!train) return;
  BrawnManager& profile = BrawnManager::Instance();
  // A balance equal to the price is enough to buy. With less, GetCoinsPanel opens and neither the
  // coins nor the owned flag change.
  if (profile.Coins() < train->price) {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    return;
  }
  profile.DelCoins(train->price);
  fw::Store& store = GetStore();
  store.SetInt(SaveTrainName + std::to_string(id), 1);
  store.Save();

  if (!UIManager::Instance().Refresh("MainPanel", ProfileChange::Coins))
    fw::LogError("GaragePanel: no MainPanel to show the new coin balance on");
  ChangeCoins();
  // The order matters: RefItem first brings the new flag into the item's state, then SelectTrain
  // reads it. The other way round the bought vehicle would still show its price and the unlock
  // button.
  RefItem();
  SelectTrain(id);
}

void GaragePanel::StartGame() {
  const TrainItem* shown = selectTrainInfo.Get();
  if (!shown) {
    fw::LogError("GaragePanel: no vehicle is shown, so none can be chosen");
    return;
  }
  fw::Store& store = GetStore();
  // The current vehicle is stored when the player starts, not while paging, so leaving the garage
  // after a look around keeps the former choice. The start button is shown only for an owned
  // vehicle.
  store.SetInt(SaveCurrentTrainName, shown->id);
  store.Save();
  RefItem();
  UIManager::Instance().ShowPanel("LevelPanel");
}

void GaragePanel::GoHome() {
  fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

void GaragePanel::PagePrev() {
  if (TrainCount() == 0) return;
  // Wraps at the front: with 5 vehicles, going back from 0 leads to 4. The test for an empty list
  // above keeps the index from becoming -1.
  pageIndex = pageIndex - 1 < 0 ? TrainCount() - 1 : pageIndex - 1;
  ShowPage();
}

void GaragePanel::PageNext() {
  if (TrainCount() == 0) return;
  // Wraps at the end: with 5 vehicles, going on from 4 leads to 0.
  pageIndex = pageIndex + 1 >= TrainCount() ? 0 : pageIndex + 1;
  ShowPage();
}

void GaragePanel::ShowPage() {
  // SelectTrain switches the vehicles too, but it returns early for an entry without a TrainItem;
  // this call makes the page turn even then.
  RefTrain(pageIndex);
  SelectTrain(pageIndex);
  AdShow::AdCom();
}

// The two key names are registered fields as well, so the resource can set them; a changed value
// makes the panel read and write under other keys, and flags saved under the old ones are no
// longer found.
FW_REGISTER_COMPONENT(GaragePanel, BasePanel) {
  t.Field("trainPrice", &GaragePanel::trainPrice)
      .Field("coins", &GaragePanel::coins)
      .Field("prevBtn", &GaragePanel::prevBtn)
      .Field("nextBtn", &GaragePanel::nextBtn)
      .Field("coinsBtn", &GaragePanel::coinsBtn)
      .Field("startBtn", &GaragePanel::startBtn)
      .Field("backBtn", &GaragePanel::backBtn)
      .Field("unlockBtn", &GaragePanel::unlockBtn)
      .Field("trainPriceObj", &GaragePanel::trainPriceObj)
      .Field("SaveTrainName", &GaragePanel::SaveTrainName)
      .Field("SaveCurrentTrainName", &GaragePanel::SaveCurrentTrainName)
      .Field("trainName", &GaragePanel::trainName);
}

}  // namespace fareway
