/*
 * Puts the time scale back to 1 first, so the scene runs at normal speed whatever scale was set
 * before it.
 */
#include "scenes/start_scene.h"

#include "core/bk_music.h"
#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"
#include "ui/menus/start_panel.h"

namespace fareway {

void StartScene::Start() {
  fw::Time::SetTimeScale(1);
  BKMusic::Instance().PlayMusic("Sounds/BGM");
  UIManager::Instance().ShowPanel<StartPanel>();
}

FW_REGISTER_COMPONENT(StartScene, fw::Component) {}

}  // namespace fareway
