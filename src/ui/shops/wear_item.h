// An outfit in ShopPanel's wear tab. Its price reads as the plain number; its
// buttons buy and use it through ShopPanel.BuyWear / UseWear, the panel being
// looked up when a button is pressed (never while the panel is being made).
#pragma once

#include "ui/shops/shop_item.h"

namespace fareway {

class WearItem : public ShopItem {
 protected:
  void Awake() override;
};

}  // namespace fareway
