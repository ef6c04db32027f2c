/*
 * Only asks UIManager for the panel on start; the panel runs the offer from there.
 */
#include "ui/bags/fdy_scene.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "ui/bags/fdy_panel.h"

namespace fareway {

void FDYScene::Start() { UIManager::Instance().ShowPanel<FDYPanel>(); }

FW_REGISTER_COMPONENT(FDYScene, fw::Component) {}

}  // namespace fareway
