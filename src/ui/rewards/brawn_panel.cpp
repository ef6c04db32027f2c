/*
 * Offers 10 energy for a rewarded video; the panel only wires its two buttons, and the static
 * GetBrawn sends the request and reports the outcome.
 */
#include "ui/rewards/brawn_panel.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "core/panel_controls.h"

namespace fareway {

void BrawnPanel::Init() {
  OnClick(noBtn, "BrawnPanel", "noBtn", [] {
    UIManager::Instance().HidePanel<BrawnPanel>();
    PlayButtonSound();
  });
  OnClick(freeBtn, "BrawnPanel", "freeBtn", [] {
    GetBrawn();
    PlayButtonSound();
  });
}

void BrawnPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void BrawnPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void BrawnPanel::GetBrawn() {
  // The amount travels with the request, and the success callback only refreshes the hub, closes
  // the panel and tells the player. Change the 10 here together with both alert texts.
  RewardedVideo::Request(
      "Brawns", {.brawns = 10},
      [] {
        UIManager& ui = UIManager::Instance();
        ui.Refresh("MainPanel", ProfileChange::Brawns);
        ui.HidePanel<BrawnPanel>();
        AdShow::AdAlert("恭喜成功领取10体力!", "Congratulations on successfully get 10 brawns!");
      },
      [] { AdShow::AdAlert("领取体力失败!", "Failed to collect brawns!"); });
}

FW_REGISTER_COMPONENT(BrawnPanel, BasePanel) {
  t.Field("noBtn", &BrawnPanel::noBtn).Field("freeBtn", &BrawnPanel::freeBtn);
}

}  // namespace fareway
