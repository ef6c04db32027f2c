/*
 * Writes a role entry's price label once and wires its buttons to pass the entry's id to the live
 * shop.
 */
#include "ui/shops/role_item.h"

#include <string>

#include "core/panel_controls.h"
#include "engine/scene/reflect.h"
#include "ui/shops/shop_panel.h"

namespace fareway {

void RoleItem::Awake() {
  if (fw::Text* text = priceText.Get()) text->SetText("X" + std::to_string(price));
  // Copied into the listeners, so they need no pointer to this item; a later change of id would
  // not reach them.
  const int32_t item = id;
  OnClick(buyBtn, "RoleItem", "buyBtn", [item] {
    if (ShopPanel* shop = ShopPanel::Live()) shop->Buy(item);
  });
  OnClick(UseBtn, "RoleItem", "UseBtn", [item] {
    if (ShopPanel* shop = ShopPanel::Live()) shop->Use(item);
  });
}

FW_REGISTER_COMPONENT(RoleItem, ShopItem) {}

}  // namespace fareway
