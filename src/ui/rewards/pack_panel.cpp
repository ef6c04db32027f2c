/*
 * Gives the gift pack for a video: 20 energy, 2000 coins and a notice. GetPackReward asks for the
 * video; a successful answer pays through GrantPack with or without the panel, and the store flag
 * written there is what RefreshClaimButton reads to hide the claim button.
 */
#include "ui/rewards/pack_panel.h"

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"
#include "core/panel_controls.h"
#include "ui/menus/tips_panel.h"

namespace fareway {

void PackPanel::Init() {
  OnClick(closeBtn, "PackPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<PackPanel>();
    PlayButtonSound();
  });
  fw::Ref<PackPanel> self(this);
  OnClick(getPackBtn, "PackPanel", "getPackBtn", [self] {
    if (PackPanel* panel = self.Get()) panel->GetPackReward();
    PlayButtonSound();
  });
  RefreshClaimButton();
}

void PackPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
  // The flag may have been written since Init ran, so the button is checked again at each showing.
  RefreshClaimButton();
}

void PackPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void PackPanel::RefreshClaimButton() {
  // A missing flag reads as 0 and counts as unclaimed; a value above 0 hides the button.
  SetShown(getPackBtn, fw::Runtime::Current().GetStore().GetInt(SavePackGetState, 0) <= 0);
}

void PackPanel::GetPackReward() {
  fw::LogInfo("获得礼包");
  // The callback holds a reference that may come back null, plus the key and picture themselves,
  // so the pack is still paid once the panel is gone.
  fw::Ref<PackPanel> self(this);
  ClientIdeSystem::Control("ADShowVideo", "GetPackItem", true,
                           [self, key = SavePackGetState, picture = itemSprite](bool success) {
                             if (!success) {
                               AdShow::AdAlert("获得礼包奖励失败!", "Failed to obtain Package!");
                               return;
                             }
                             PackPanel* panel = self.Get();
                             if (!panel) {
                               GrantPack(key, picture);
                               return;
                             }
                             panel->GetAllReward();
                             SetShown(panel->getPackBtn, false);
                           });
}

void PackPanel::GetAllReward() { GrantPack(SavePackGetState, itemSprite); }

void PackPanel::GrantPack(const std::string& stateKey, std::shared_ptr<const fw::Sprite> picture) {
  BrawnManager& profile = BrawnManager::Instance();
  profile.AddBrawns(20);
  profile.AddCoins(2000);
  fw::Store& store = fw::Runtime::Current().GetStore();
  // Saved before the notice shows, so the claim is on record whether or not the player confirms.
  store.SetInt(stateKey, 1);
  store.Save();
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) {
    tips->UpdateContext("新手礼包", std::move(picture), [] {
      UIManager& ui = UIManager::Instance();
      // Coins are refreshed only if the energy refresh reports success.
      if (ui.Refresh("MainPanel", ProfileChange::Brawns)) ui.Refresh("MainPanel", ProfileChange::Coins);
    });
  }
}

FW_REGISTER_COMPONENT(PackPanel, BasePanel) {
  t.Field("closeBtn", &PackPanel::closeBtn)
      .Field("getPackBtn", &PackPanel::getPackBtn)
      .Field("itemSprite", &PackPanel::itemSprite)
      .Field("SavePackGetState", &PackPanel::SavePackGetState);
}

}  // namespace fareway
