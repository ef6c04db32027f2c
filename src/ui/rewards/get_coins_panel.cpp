/*
 * Offers 2000 coins for a rewarded video; the buttons close the panel or call the static GetCoins,
 * whose callbacks use no panel member.
 */
#include "ui/rewards/get_coins_panel.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "core/panel_controls.h"

namespace fareway {

void GetCoinsPanel::Init() {
  OnClick(noBtn, "GetCoinsPanel", "noBtn", [] {
    UIManager::Instance().HidePanel<GetCoinsPanel>();
    PlayButtonSound();
  });
  OnClick(freeBtn, "GetCoinsPanel", "freeBtn", [] {
    GetCoins();
    PlayButtonSound();
  });
}

void GetCoinsPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void GetCoinsPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void GetCoinsPanel::GetCoins() {
  RewardedVideo::Request(
      "Coins", {.coins = 2000},
      [] {
        // Nothing is added to the profile here: the amount went out with the request, and what
        // remains is to update the coin labels, close the panel and confirm. The 2000 in both
        // alert texts has to match the request.
        UIManager& ui = UIManager::Instance();
        ui.Refresh("MainPanel", ProfileChange::Coins);
        ui.Refresh("GaragePanel", ProfileChange::Coins);
        // The skin shop is looked up first and told only when found.
        if (BasePanel* shop = ui.FindPanel("SkinShopPanel")) shop->OnProfileChanged(ProfileChange::Coins);
        ui.HidePanel<GetCoinsPanel>();
        AdShow::AdAlert("恭喜成功领取2000金币!", "Congratulations on successfully get 2000 coins!");
      },
      [] { AdShow::AdAlert("领取金币失败!", "Failed to collect coins!"); });
}

FW_REGISTER_COMPONENT(GetCoinsPanel, BasePanel) {
  t.Field("noBtn", &GetCoinsPanel::noBtn).Field("freeBtn", &GetCoinsPanel::freeBtn);
}

}  // namespace fareway
