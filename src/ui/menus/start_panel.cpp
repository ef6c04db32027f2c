/*
 * Resets the bar, asks the host for a picture and starts the bar only from that answer, so nothing
 * moves until it comes. When the bar is full GoMain loads the menu scene, hides the panel and
 * calls AdLoadEnd, which pairs with the AdLoad in Init.
 */
#include "ui/menus/start_panel.h"

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"

namespace fareway {

void StartPanel::ShowPanel() {
  GetGameObject()->SetActive(true);
  AdShow::AdHome();
}

void StartPanel::Init() {
  AdShow::AdLoad();
  // Must precede the request, or it could blank a picture and bar that a quick answer had already
  // set.
  ResetBar();
  fw::Ref<StartPanel> self(this);
  ClientIdeSystem::Control("CustomizeImg", 1, [self](std::shared_ptr<const fw::Sprite> picture) {
    StartPanel* panel = self.Get();
    if (!panel) return;
    fw::Image* bg = panel->bgImg.Get();
    if (picture) {
      fw::LogInfo("已获得图片");
      if (bg) {
        bg->SetSprite(std::move(picture));
        bg->color = fw::Color::White();
      }
    } else {
      fw::LogInfo("未获得开始页面图片");
      if (bg) bg->color = fw::Color::Black();
    }
    panel->RunBar([self] {
      if (StartPanel* p = self.Get()) p->GoMain();
    });
  });
}

void StartPanel::GoMain() {
  fw::Runtime::Current().Scenes().LoadScene("MenuScene");
  UIManager::Instance().HidePanel<StartPanel>();
  AdShow::AdLoadEnd();
}

FW_REGISTER_COMPONENT(StartPanel, LoadingBarPanel) {}

}  // namespace fareway
