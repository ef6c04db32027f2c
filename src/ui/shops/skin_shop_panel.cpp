/*
 * Sells skins for coins and puts them in use, leaving the stored states to the SkinStates object
 * that States() returns. Buy and Use first resolve the id through ItemAt, then change the stored
 * state, and RefItem copies the result back into the cards. The coin labels are updated
 * separately, here and on the main panel, after a purchase.
 */
#include "ui/shops/skin_shop_panel.h"

#include <fmt/format.h>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"

namespace fareway {

void SkinShopPanel::Init() {
  ChangeCoins();
  OnClick(CloseBtn, "SkinShopPanel", "CloseBtn", [] {
    UIManager::Instance().HidePanel<SkinShopPanel>();
    PlayButtonSound();
  });
  OnClick(GetCoinsBtn, "SkinShopPanel", "GetCoinsBtn", [] {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    PlayButtonSound();
  });

  // A missing entry still takes a place, with id -1, so positions in this list match those in
  // skinItems and the bad one can be told by its index.
  std::vector<std::pair<std::string, int>> ids;
  for (const auto& ref : skinItems) {
    const SkinItem* item = ref.Get();
    ids.emplace_back(item ? item->GetGameObject()->Name() : "(missing)", item ? item->id : -1);
  }
  CheckSkinIds("SkinShopPanel", ids);
  const SkinStates states = States();
  for (const auto& ref : skinItems) {
    SkinItem* item = ref.Get();
    if (!item) continue;
    // The starting state has to be settled before StateOf reads it on the next line, or the first
    // card could show an outdated one.
    if (item->id == 0) states.StartFresh();
    item->UpdateState(states.StateOf(item->id));
  }
}

void SkinShopPanel::ChangeCoins() {
  if (fw::Text* text = coins.Get()) text->SetText(std::to_string(BrawnManager::Instance().Coins()));
}

// The id is used as an index and then compared with the entry's own id. An id of -1 or one equal
// to the list size gives null, and so does an entry out of place, so a press cannot charge for a
// different skin.
SkinItem* SkinShopPanel::ItemAt(int id) const {
  SkinItem* item = id >= 0 && id < static_cast<int>(skinItems.size()) ? skinItems[static_cast<size_t>(id)].Get()
                                                                      : nullptr;
  if (!item || item->id != id) {
    fw::LogError(fmt::format("SkinShopPanel: no skin {} among its {} skins", id, skinItems.size()));
    return nullptr;
  }
  return item;
}

void SkinShopPanel::Buy(int id) {
  BKMusic::Instance().PlaySound("Sounds/Button");
  const SkinItem* item = ItemAt(id);
  if (!item) return;
  const SkinStates states = States();
  if (states.StateOf(id) != 0) return;  // owned already: never bought twice, never lowered
  BrawnManager& profile = BrawnManager::Instance();
  // Only a smaller balance is turned away: at a price of 200, 200 coins are enough and 199 open
  // the coin panel with nothing taken.
  if (profile.Coins() < item->price) {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    return;
  }
  profile.DelCoins(item->price);
  // Ownership is recorded before RefItem below, which reads the states back to swap the buy button
  // for the use button.
  states.Own(id);

  if (BasePanel* hub = UIManager::Instance().FindPanel("MainPanel")) hub->OnProfileChanged(ProfileChange::Coins);
  ChangeCoins();
  RefItem();
}

void SkinShopPanel::Use(int id) {
  BKMusic::Instance().PlaySound("Sounds/Button");
  if (!ItemAt(id)) return;
  // The list size is passed along with the id; the cards are refreshed only when the change is
  // reported as made.
  if (States().Use(id, static_cast<int>(skinItems.size()))) RefItem();
}

// Goes over all the cards, not just the pressed one, because the skin used before changes its
// controls as well.
void SkinShopPanel::RefItem() {
  const SkinStates states = States();
  for (const auto& ref : skinItems)
    if (SkinItem* item = ref.Get()) item->UpdateState(states.StateOf(item->id));
}

void SkinShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void SkinShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// Both store key names are fields that a resource can set, so the keys in force may differ from
// the defaults in the class.
FW_REGISTER_COMPONENT(SkinShopPanel, BasePanel) {
  t.Field("coins", &SkinShopPanel::coins)
      .Field("CloseBtn", &SkinShopPanel::CloseBtn)
      .Field("GetCoinsBtn", &SkinShopPanel::GetCoinsBtn)
      .Field("skinItems", &SkinShopPanel::skinItems)
      .Field("SaveSkinName", &SkinShopPanel::SaveSkinName)
      .Field("SaveCurrentSkinName", &SkinShopPanel::SaveCurrentSkinName);
}

}  // namespace fareway
