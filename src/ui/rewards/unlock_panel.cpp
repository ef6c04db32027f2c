/*
 * Offers an unlock in exchange for a rewarded video, in one of two modes. SetMode stores the mode
 * and switches the matching notes, and the unlock button leads to Confirm, which either requests
 * the level video itself or hands over to the open skin shop. The level path ends in static
 * callbacks that do not need this dialog.
 */
#include "ui/rewards/unlock_panel.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "core/panel_controls.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "ui/shops/unlock_skin_shop_panel.h"

namespace fareway {

void UnlockPanel::Init() {
  OnClick(closeBtn, "UnlockPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<UnlockPanel>();
    PlayButtonSound();
  });
  if (fw::Button* b = unLockBtn.Get()) {
    // The listener holds a Ref, not a bare pointer, so a click that comes after the dialog is gone
    // plays the sound and does nothing else.
    b->onClick.AddListener([self = fw::Ref<UnlockPanel>(this)] {
      PlayButtonSound();
      if (UnlockPanel* dialog = self.Get()) dialog->Confirm();
    });
  } else {
    LogMissingButton("UnlockPanel");
  }
  // Applies the current mode to the notes, so they are right whether or not SetMode was called
  // before Init.
  SetMode(mode_);
}

void UnlockPanel::SetMode(Mode newMode) {
  mode_ = newMode;
  for (const auto& note : levelNotes)
    if (fw::GameObject* go = note.Get()) go->SetActive(mode_ == Mode::Level);
  for (const auto& note : skinNotes)
    if (fw::GameObject* go = note.Get()) go->SetActive(mode_ == Mode::Skin);
}

void UnlockPanel::Confirm() {
  if (mode_ == Mode::Level) {
    UnLockLevel();
    return;
  }
  // The cast gives null both when no panel is found and when the panel has another type; in either
  // case there is no skin to unlock and the error is logged.
  auto* shop = dynamic_cast<UnlockSkinShopPanel*>(UIManager::Instance().FindPanel("UnlockSkinShopPanel"));
  if (shop) {
    shop->UnLockSkin();
  } else {
    fw::LogError("UnlockPanel: no UnlockSkinShopPanel to unlock the skin of");
  }
}

void UnlockPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void UnlockPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

// The level to grant travels with the request as levels = 1; the success callback only refreshes
// LevelPanel, closes the dialog and tells the player. After a failure the dialog stays open for
// another try.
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
  t.Field("unLockBtn", &UnlockPanel::unLockBtn)
      .Field("closeBtn", &UnlockPanel::closeBtn)
      .Field("levelNotes", &UnlockPanel::levelNotes)
      .Field("skinNotes", &UnlockPanel::skinNotes);
}

}  // namespace fareway
