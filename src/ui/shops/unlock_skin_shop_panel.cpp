/*
 * Runs the skin shop that is paid with videos. UnLock stores the chosen id in tempId and opens the
 * dialog; UnLockSkin reads tempId later, requests the video and, on success, writes ownership to
 * the store. The cards only mirror that store: Init copies the states into them at the start and
 * RefItem after a change.
 */
#include "ui/shops/unlock_skin_shop_panel.h"

#include <fmt/format.h>

#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "ui/rewards/unlock_panel.h"

namespace fareway {

void UnlockSkinShopPanel::Init() {
  OnClick(CloseBtn, "UnlockSkinShopPanel", "CloseBtn", [] {
    UIManager::Instance().HidePanel<UnlockSkinShopPanel>();
    PlayButtonSound();
  });

  std::vector<std::pair<std::string, int>> ids;
  for (const auto& ref : skinItems) {
    const UnlockSkinItem* item = ref.Get();
    // An empty slot gets id -1, which matches no place, so CheckSkinIds reports it.
    ids.emplace_back(item ? item->GetGameObject()->Name() : "(missing)", item ? item->id : -1);
  }
  CheckSkinIds("UnlockSkinShopPanel", ids);
  const SkinStates states = States();
  for (const auto& ref : skinItems) {
    UnlockSkinItem* item = ref.Get();
    if (!item) continue;
    // This must come before the read below: on a fresh profile skin 0 goes from 0 to 2 here, and
    // its card then shows as unlocked.
    if (item->id == 0) states.StartFresh();
    item->UpdateState(states.StateOf(item->id));
  }
}

UnlockSkinItem* UnlockSkinShopPanel::ItemAt(int id) const {
  UnlockSkinItem* item = id >= 0 && id < static_cast<int>(skinItems.size())
                             ? skinItems[static_cast<size_t>(id)].Get()
                             : nullptr;
  // The id must also equal the place, so a list out of order gives null rather than another skin.
  if (!item || item->id != id) {
    fw::LogError(fmt::format("UnlockSkinShopPanel: no skin {} among its {} skins", id, skinItems.size()));
    return nullptr;
  }
  return item;
}

void UnlockSkinShopPanel::UnLock(int id) {
  tempId = id;
  if (UnlockPanel* dialog = UIManager::Instance().ShowPanel<UnlockPanel>()) dialog->SetMode(UnlockPanel::Mode::Skin);
}

void UnlockSkinShopPanel::UnLockSkin() {
  const UnlockSkinItem* item = ItemAt(tempId);
  if (!item) return;
  // The callback carries copies of the store keys and the id instead of this panel, then looks the
  // shop up again by name, since it may be gone when the video ends.
  RewardedVideo::Request(
      "unlockSkin", {},
      [states = States(), id = item->id] {
        states.Own(id);  // only a skin not owned yet changes: never over the one in use
        UIManager& ui = UIManager::Instance();
        if (auto* shop = dynamic_cast<UnlockSkinShopPanel*>(ui.FindPanel("UnlockSkinShopPanel"))) shop->RefItem();
        ui.HidePanel<UnlockPanel>();
        AdShow::AdAlert("恭喜成功获得新皮肤!", "Congratulations on successfully obtaining a new skin!");
      },
      [] { AdShow::AdAlert("领取皮肤失败!", "Failed to claim skin!"); });
}

void UnlockSkinShopPanel::Use(int id) {
  if (!ItemAt(id)) return;
  // Every card is refreshed, as the skin that was in use before changes too.
  if (States().Use(id, static_cast<int>(skinItems.size()))) RefItem();
}

void UnlockSkinShopPanel::RefItem() {
  const SkinStates states = States();
  for (const auto& ref : skinItems)
    if (UnlockSkinItem* item = ref.Get()) item->UpdateState(states.StateOf(item->id));
}

void UnlockSkinShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void UnlockSkinShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

FW_REGISTER_COMPONENT(UnlockSkinShopPanel, BasePanel) {
  t.Field("CloseBtn", &UnlockSkinShopPanel::CloseBtn)
      .Field("skinItems", &UnlockSkinShopPanel::skinItems)
      .Field("SaveSkinName", &UnlockSkinShopPanel::SaveSkinName)
      .Field("SaveCurrentSkinName", &UnlockSkinShopPanel::SaveCurrentSkinName)
      .Field("tempId", &UnlockSkinShopPanel::tempId);
}

}  // namespace fareway
