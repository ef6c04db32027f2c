// A role (a look of the player's character) in ShopPanel's role tab. Its price
// reads "X" and the price; its buttons buy and use it through ShopPanel.Buy / Use,
// the panel being looked up when a button is pressed: the entry is made while its
// panel is, before the panel manager knows the panel, so asking then would make a
// second shop.
#pragma once

#include "ui/shops/shop_item.h"

namespace fareway {

class RoleItem : public ShopItem {
 protected:
  void Awake() override;
};

}  // namespace fareway
