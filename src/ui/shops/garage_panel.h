// The garage: the vehicles of the garage scene one at a time, unlocking a locked
// one with coins, and choosing the one to drive before the level list opens.
//
// Store keys: "DrevanCarNum<id>" holds 1 once vehicle id is unlocked,
// "CurrentDrevanCarNum" the id of the vehicle the game scene spawns. On a fresh
// profile vehicle 0 is unlocked and current. Paging never changes the current
// vehicle; only the start button does. A stored current vehicle that is not in the
// list is taken as the first one (and written back, so the game drives that one too).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base_panel.h"
#include "scenes/garage_scene.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/shops/train_item.h"

namespace fareway {

class GaragePanel : public BasePanel {
 public:
  fw::Ref<fw::Text> trainPrice;
  fw::Ref<fw::Text> coins;
  fw::Ref<fw::Button> prevBtn;
  fw::Ref<fw::Button> nextBtn;
  fw::Ref<fw::Button> coinsBtn;
  fw::Ref<fw::Button> startBtn;
  fw::Ref<fw::Button> backBtn;
  fw::Ref<fw::Button> unlockBtn;
  fw::Ref<fw::GameObject> trainPriceObj;
  fw::Ref<GarageScene> garageScene;
  fw::Ref<TrainItem> selectTrainInfo;
  std::string SaveTrainName = "DrevanCarNum";
  std::string SaveCurrentTrainName = "CurrentDrevanCarNum";
  int32_t pageIndex = 0;
  // The shown car's name, from its vehicle's displayName (optional).
  fw::Ref<fw::Text> trainName;

  void Init() override;

  // The coin label; the lucky-bag panels call it after paying coins.
  void ChangeCoins();
  void OnProfileChanged(ProfileChange change) override {
    if (change == ProfileChange::Coins) ChangeCoins();
  }
  void SelectTrain(int num);
  void RefTrain(int num);
  void RefItem();
  void UnlockTrain();
  void StartGame();
  void GoHome();
  void PagePrev();
  void PageNext();

 private:
  int TrainCount() const;
  TrainItem* TrainAt(int num) const;  // null, with an error line, when there is none
  void ShowPage();
};

}  // namespace fareway
