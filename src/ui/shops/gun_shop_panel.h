// The gun shop: one gun on show at a time, with its name, price and five stat bars,
// sold for coins. It always opens on gun 0, which every profile owns.
//
// Store keys: "PellaneGun<id>" holds 1 once gun id is owned.
//
// The bars fill from empty at kFillRate per second of game time up to the gun's
// stat (never past a full bar); showing another gun stops the fillers of the one
// before, so every bar ends at the stat of the gun on show.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base_panel.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/shops/guns_item.h"

namespace fareway {

class GunShopPanel : public BasePanel {
 public:
  static constexpr float kFillRate = 1.0f;  // bar fill per second: a full bar in one second

  std::vector<fw::Ref<GunsItem>> gunsItems;
  fw::Ref<fw::Button> buyBtn;
  fw::Ref<fw::Text> GunName;
  fw::Ref<fw::Text> GunPrice;
  fw::Ref<fw::Image> damageBar;
  fw::Ref<fw::Image> accuracyBar;
  fw::Ref<fw::Image> fireRateBar;
  fw::Ref<fw::Image> portablityBar;
  fw::Ref<fw::Image> bulletsBar;
  fw::Ref<fw::Text> coins;
  fw::Ref<fw::Button> coinsBtn;
  fw::Ref<fw::Button> closeBtn;
  std::string saveGunName = "PellaneGun";
  int32_t selectGunId = 0;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void OnProfileChanged(ProfileChange change) override {
    if (change == ProfileChange::Coins) ChangeCoins();
  }

  // An unknown id is an error line and changes nothing. The resource binds it to the
  // controls that pick a gun.
  void GetGun(int id);
  // Nothing for an unknown id or a gun owned already.
  void BuyGun(int id);
  void ChangeCoins();
  // Empties the bar and fills it up to amount (clamped to 0..1).
  void SetFiller(const fw::Ref<fw::Image>& img, float amount);

 private:
  static fw::Coroutine Fill(fw::Ref<fw::Image> img, float amount);

  std::vector<std::pair<fw::Ref<fw::Image>, fw::CoroutineHandle>> fillers_;  // the running one of each bar
};

}  // namespace fareway
