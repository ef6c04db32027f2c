#include "ui/menus/load_panel.h"

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"

namespace fareway {

void LoadPanel::Awake() {
  BasePanel::Awake();
  if (fw::Image* bg = bgImg.Get()) ownPicture_ = bg->sprite;
}

void LoadPanel::ShowPanel() {
  GetGameObject()->SetActive(true);
  ResetBar();
}

void LoadPanel::GoMain(std::function<void()> next) {
  AdShow::AdLoad();
  fw::Ref<LoadPanel> self(this);
  ClientIdeSystem::Control("CustomizeImg", 2, [self, next](std::shared_ptr<const fw::Sprite> picture) {
    LoadPanel* panel = self.Get();
    if (!panel) return;
    fw::Image* bg = panel->bgImg.Get();
    if (picture) {
      if (bg) bg->SetSprite(std::move(picture));
    } else {
      fw::LogInfo("未获得加载页面图片");
      // A panel shown again while it was hiding may still hold the last custom picture.
      if (bg) bg->SetSprite(panel->ownPicture_);
    }
    // White in every case (the bar's first step): without a custom picture the
    // panel's own one shows.
    if (bg) bg->color = fw::Color::White();
    panel->RunBar([next] {
      if (next) next();
      UIManager::Instance().HidePanel<LoadPanel>();
      AdShow::AdLoadEnd();
    });
  });
}

FW_REGISTER_COMPONENT(LoadPanel, LoadingBarPanel) {}

}  // namespace fareway
