/*
 * Runs both tabs on two shared templates, BuyFrom and UseFrom, which are told the item list, the
 * key prefix and, for use, the key of the current entry. The store is the source of truth: an
 * action writes its keys first, and RefItem or RefWearItem then reads them back into the items.
 * Role buttons reach the panel through Live at the moment of the press. Init has to prepare role 0
 * before its state is shown, since a fresh profile holds no keys.
 */
#include "ui/shops/shop_panel.h"

#include <fmt/format.h>

#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "host/ad_show.h"

namespace fareway {

namespace {

fw::Store& ShopStore() { return fw::Runtime::Current().GetStore(); }

void SetFormShown(const fw::Ref<fw::GameObject>& form, bool shown) {
  if (fw::GameObject* go = form.Get()) go->SetActive(shown);
}

// An absent key counts as 0, not owned. The whole list is read again because putting one entry in
// use also changes the one used before.
template <class Item>
void RefreshStates(const std::vector<fw::Ref<Item>>& items, const std::string& prefix) {
  fw::Store& store = ShopStore();
  for (const auto& entry : items)
    if (Item* item = entry.Get()) item->UpdateState(store.GetInt(prefix + std::to_string(item->id), 0));
}

}  // namespace

// The cast gives null both when no panel is found and when the panel of that name is of another
// type, so one check covers both.
ShopPanel* ShopPanel::Live() {
  auto* shop = dynamic_cast<ShopPanel*>(UIManager::Instance().FindPanel("ShopPanel"));
  if (!shop) fw::LogError("ShopPanel: an entry's button was pressed with no shop open");
  return shop;
}

void ShopPanel::Init() {
  ChangeCoins();
  OnClick(CloseBtn, "ShopPanel", "CloseBtn", [] {
    UIManager::Instance().HidePanel<ShopPanel>();
    PlayButtonSound();
  });
  OnClick(GetCoinsBtn, "ShopPanel", "GetCoinsBtn", [] {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    PlayButtonSound();
  });
  OnClick(RoleBtn, this, &ShopPanel::ChangeRoleForm);
  OnClick(WearBtn, this, &ShopPanel::ChangeWearForm);

  // Bad entries are only reported here; the shop still opens, and ItemWithId refuses them when
  // they are bought or used.
  CheckItemIds("ShopPanel", "skinItems", skinItems);
  CheckItemIds("ShopPanel", "wearItems", wearItems);
  fw::Store& store = ShopStore();
  for (const auto& entry : skinItems) {
    RoleItem* role = entry.Get();
    if (!role) continue;
    // Only a role 0 that is absent or 0 is put in use. Once another role has been chosen its key
    // holds 1, so reopening the shop does not take the choice back. This comes before UpdateState
    // below, which then already shows it as in use.
    if (role->id == 0 && store.GetInt(SaveSkinName + "0", 0) == 0) {
      store.SetInt(SaveSkinName + "0", 2);
      store.SetInt("CurrentSkinNum", 0);
      store.Save();
    }
    role->UpdateState(store.GetInt(SaveSkinName + std::to_string(role->id), 0));
  }
  // Outfits get no starting entry, so a plain refresh is enough.
  RefWearItem();
}

void ShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void ShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void ShopPanel::ChangeCoins() {
  if (fw::Text* text = coins.Get()) text->SetText(std::to_string(BrawnManager::Instance().Coins()));
}

void ShopPanel::ChangeRoleForm() {
  SetFormShown(RoleForm, true);
  SetFormShown(WearForm, false);
}

void ShopPanel::ChangeWearForm() {
  SetFormShown(RoleForm, false);
  SetFormShown(WearForm, true);
}

// True only when the purchase went through, so callers refresh the list just then. Each refusal
// returns before coins or keys are touched.
template <class Item>
bool ShopPanel::BuyFrom(const std::vector<fw::Ref<Item>>& items, const char* list, const std::string& prefix,
                        int id) {
  Item* item = ItemWithId("ShopPanel", list, items, id);
  if (!item) return false;
  fw::Store& store = ShopStore();
  const std::string key = prefix + std::to_string(id);
  if (store.GetInt(key, 0) != 0) return false;  // owned already: buying again must not take it out of use
  BrawnManager& profile = BrawnManager::Instance();
  // The exact price suffices: 500 coins buy an entry of 500 and leave 0; 499 lead to the coin
  // panel.
  if (profile.Coins() < item->price) {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    return false;
  }
  profile.DelCoins(item->price);
  // State 1, not 2, and no current key: the new entry waits for its use button while the one in
  // use stays.
  store.SetInt(key, 1);
  store.Save();
  if (BasePanel* main = UIManager::Instance().FindPanel("MainPanel")) main->OnProfileChanged(ProfileChange::Coins);
  ChangeCoins();
  return true;
}

// Keeps at most one entry of the list at 2. With stored states 2, 1, 0, using id 1 gives 1, 2, 0;
// using id 2 is refused because it is not owned.
template <class Item>
bool ShopPanel::UseFrom(const std::vector<fw::Ref<Item>>& items, const char* list, const std::string& prefix,
                        const char* currentKey, int id) {
  if (!ItemWithId("ShopPanel", list, items, id)) return false;
  fw::Store& store = ShopStore();
  const std::string key = prefix + std::to_string(id);
  if (store.GetInt(key, 0) == 0) {
    fw::LogError(fmt::format("ShopPanel: {} is not owned, so it cannot be put in use", key));
    return false;
  }
  // The loop does not skip the chosen entry: one already in use drops to 1 here and is raised
  // again below. Setting 2 before the loop would therefore leave nothing in use.
  for (const auto& entry : items) {
    const Item* other = entry.Get();
    if (!other) continue;
    const std::string otherKey = prefix + std::to_string(other->id);
    if (store.GetInt(otherKey, 0) == 2) store.SetInt(otherKey, 1);
  }
  store.SetInt(key, 2);
  store.SetInt(currentKey, id);
  // One save after all the changes, so the lowered entry, the raised one and the current id are
  // saved together.
  store.Save();
  return true;
}

// The sound comes first, so a refused press is heard too.
void ShopPanel::Buy(int id) {
  PlayButtonSound();
  if (BuyFrom(skinItems, "skinItems", SaveSkinName, id)) RefItem();
}

void ShopPanel::Use(int id) {
  PlayButtonSound();
  if (UseFrom(skinItems, "skinItems", SaveSkinName, "CurrentSkinNum", id)) RefItem();
}

void ShopPanel::RefItem() { RefreshStates(skinItems, SaveSkinName); }

void ShopPanel::BuyWear(int id) {
  if (BuyFrom(wearItems, "wearItems", SaveWearName, id)) RefWearItem();
}

void ShopPanel::UseWear(int id) {
  if (!UseFrom(wearItems, "wearItems", SaveWearName, "CurrentWearNum", id)) return;
  RefWearItem();
  // The figure is told only after the new current outfit is in the store; a refused use returns
  // above and leaves it as it was.
  if (WearEquip* figure = wearPreview.Get()) figure->ShowCurrent();
}

void ShopPanel::RefWearItem() { RefreshStates(wearItems, SaveWearName); }

// The key prefixes are fields, so a resource can set them; another prefix makes the shop read
// other keys, and earlier purchases no longer show as owned. The two current-entry keys are
// literals and do not follow.
FW_REGISTER_COMPONENT(ShopPanel, BasePanel) {
  t.Field("coins", &ShopPanel::coins)
      .Field("CloseBtn", &ShopPanel::CloseBtn)
      .Field("RoleBtn", &ShopPanel::RoleBtn)
      .Field("WearBtn", &ShopPanel::WearBtn)
      .Field("GetCoinsBtn", &ShopPanel::GetCoinsBtn)
      .Field("RoleForm", &ShopPanel::RoleForm)
      .Field("WearForm", &ShopPanel::WearForm)
      .Field("skinItems", &ShopPanel::skinItems)
      .Field("wearItems", &ShopPanel::wearItems)
      .Field("SaveSkinName", &ShopPanel::SaveSkinName)
      .Field("SaveWearName", &ShopPanel::SaveWearName)
      .Field("wearPreview", &ShopPanel::wearPreview);
}

}  // namespace fareway
