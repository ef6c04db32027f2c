/*
 * Writes the price on an outfit's card and sends its two buttons to the live shop panel.
 */
#include "ui/shops/wear_item.h"

#include <string>

#include "core/panel_controls.h"
#include "engine/scene/reflect.h"
#include "ui/shops/shop_panel.h"

namespace fareway {

void WearItem::Awake() {
  if (fw::Text* text = priceText.Get()) text->SetText(std::to_string(price));
  // The handlers hold a copy of the id, so they need no pointer to this item.
  const int32_t item = id;
  OnClick(buyBtn, "WearItem", "buyBtn", [item] {
    if (ShopPanel* shop = ShopPanel::Live()) shop->BuyWear(item);
  });
  OnClick(UseBtn, "WearItem", "UseBtn", [item] {
    if (ShopPanel* shop = ShopPanel::Live()) shop->UseWear(item);
  });
}

FW_REGISTER_COMPONENT(WearItem, ShopItem) {}

}  // namespace fareway
