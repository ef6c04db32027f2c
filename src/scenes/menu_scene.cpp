/*
 * Start shows the hub, adds the pack panel if the store has no record of it, and schedules ShowAd.
 */
#include "scenes/menu_scene.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"
#include "engine/store/store.h"
#include "host/client_ide_system.h"
#include "ui/menus/main_panel.h"
#include "ui/rewards/pack_panel.h"

namespace fareway {

void MenuScene::Start() {
  fw::Time::SetTimeScale(1);
  UIManager::Instance().ShowPanel<MainPanel>();
  // A missing key reads as 0 and shows the pack; a stored 1 or more keeps it away.
  if (fw::Runtime::Current().GetStore().GetInt(SavePackGetState, 0) <= 0) UIManager::Instance().ShowPanel<PackPanel>();
  // The Ref makes the delayed call do nothing once the scene is gone.
  fw::Ref<MenuScene> self(this);
  Invoke([self] {
    if (MenuScene* scene = self.Get()) scene->ShowAd();
  }, 0.5f);
}

void MenuScene::ShowAd() { ClientIdeSystem::Control("onReqOperate", 1); }

FW_REGISTER_COMPONENT(MenuScene, fw::Component) { t.Field("SavePackGetState", &MenuScene::SavePackGetState); }

}  // namespace fareway
