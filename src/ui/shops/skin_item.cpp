/*
 * Links a skin card to the shop panel it names. A press looks up the seller and hands it the
 * card's id; coins and ownership are the seller's business, and the resulting state comes back
 * through UpdateState, which picks the visible controls.
 */
#include "ui/shops/skin_item.h"

#include <fmt/format.h>

#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"

namespace fareway {

namespace {

// Casts from the panel to the SkinSeller interface, so the card needs no concrete shop type. A
// panel that is open but does not implement it is treated like a missing one.
SkinSeller* SellerNamed(const std::string& name) {
  auto* seller = dynamic_cast<SkinSeller*>(UIManager::Instance().FindPanel(name));
  if (!seller) fw::LogError(fmt::format("SkinItem: no open {} sells this skin", name));
  return seller;
}

}  // namespace

void SkinItem::Awake() {
  if (fw::Text* text = priceText.Get()) text->SetText(fmt::format("X{}", price));
  // Both listeners resolve this Ref when pressed: a destroyed card does nothing, and shop and id
  // are read at that time, so values changed after Awake count.
  fw::Ref<SkinItem> self(this);
  if (fw::Button* b = buyBtn.Get()) {
    b->onClick.AddListener([self] {
      if (SkinItem* item = self.Get())
        if (SkinSeller* seller = SellerNamed(item->shop)) seller->Buy(item->id);
    });
  }
  if (fw::Button* b = UseBtn.Get()) {
    b->onClick.AddListener([self] {
      if (SkinItem* item = self.Get())
        if (SkinSeller* seller = SellerNamed(item->shop)) seller->Use(item->id);
    });
  }
}

void SkinItem::UpdateState(int newState) {
  state = newState;
  // state already holds the unknown number here, while the controls keep showing the last known
  // one.
  if (state < 0 || state > 2) return;
  if (fw::GameObject* badge = priceObj.Get()) badge->SetActive(state == 0);
  SetShown(buyBtn, state == 0);
  SetShown(UseBtn, state == 1);
  SetShown(UsedBtn, state == 2);
}

// shop is registered so that a resource can point the same card at another seller.
FW_REGISTER_COMPONENT(SkinItem, fw::Component) {
  t.Field("id", &SkinItem::id)
      .Field("price", &SkinItem::price)
      .Field("state", &SkinItem::state)
      .Field("priceObj", &SkinItem::priceObj)
      .Field("priceText", &SkinItem::priceText)
      .Field("buyBtn", &SkinItem::buyBtn)
      .Field("UseBtn", &SkinItem::UseBtn)
      .Field("UsedBtn", &SkinItem::UsedBtn)
      .Field("shop", &SkinItem::shop);
}

}  // namespace fareway
