#include "ui/rewards/unlock_panel.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "core/panel_controls.h"

namespace fareway {

void UnlockPanel::Init() {
  OnClick(closeBtn, "UnlockPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<UnlockPanel>();
    PlayButtonSound();
  });
  OnClick(unLockBtn, "UnlockPanel", "unLockBtn", [] {
    PlayButtonSound();
    UnLockLevel();
  });
}

void UnlockPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void UnlockPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void UnlockPanel::UnLockLevel() {
  RewardedVideo::Request(
      "unLock", {.levels = 1},
      [] {
        UIManager& ui = UIManager::Instance();
        ui.Refresh("LevelPanel", ProfileChange::Levels);
        ui.HidePanel<UnlockPanel>();
        AdShow::AdAlert("恭喜成功解锁下一关卡!", "Congratulations on successfully unlocking the next level!");
      },
      [] { AdShow::AdAlert("解锁关卡失败!", "Unlock level failed!"); });
}

FW_REGISTER_COMPONENT(UnlockPanel, BasePanel) {
  t.Field("unLockBtn", &UnlockPanel::unLockBtn).Field("closeBtn", &UnlockPanel::closeBtn);
}

}  // namespace fareway
