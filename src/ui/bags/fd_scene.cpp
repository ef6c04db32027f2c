/*
 * Opens the panel through UIManager once started and keeps no state of its own.
 */
#include "ui/bags/fd_scene.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "ui/bags/fd_panel.h"

namespace fareway {

void FDScene::Start() { UIManager::Instance().ShowPanel<FDPanel>(); }

FW_REGISTER_COMPONENT(FDScene, fw::Component) {}

}  // namespace fareway
