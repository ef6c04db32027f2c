/*
 * Turns an entry's state number into the set of controls on screen; the shop panel calls it with
 * the value read from the store.
 */
#include "ui/shops/shop_item.h"

#include "engine/scene/reflect.h"

namespace fareway {

void ShopItem::UpdateState(int newState) {
  state = newState;
  // The number is already kept in state here, but the controls stay as they were: after 1, a 3
  // leaves the use button showing.
  if (newState < 0 || newState > 2) return;
  if (fw::GameObject* badge = priceObj.Get()) badge->SetActive(newState == 0);
  if (fw::Button* b = buyBtn.Get()) b->GetGameObject()->SetActive(newState == 0);
  if (fw::Button* b = UseBtn.Get()) b->GetGameObject()->SetActive(newState == 1);
  if (fw::Button* b = UsedBtn.Get()) b->GetGameObject()->SetActive(newState == 2);
}

FW_REGISTER_COMPONENT(ShopItem, fw::Component) {
  t.Field("id", &ShopItem::id)
      .Field("price", &ShopItem::price)
      .Field("state", &ShopItem::state)
      .Field("priceObj", &ShopItem::priceObj)
      .Field("priceText", &ShopItem::priceText)
      .Field("buyBtn", &ShopItem::buyBtn)
      .Field("UseBtn", &ShopItem::UseBtn)
      .Field("UsedBtn", &ShopItem::UsedBtn);
}

}  // namespace fareway
