/*
 * Start restores normal time, then swaps MainPanel for BundlesPanel; the scene keeps no state and
 * leaves the loading to that panel.
 */
#include "scenes/bundles_scene.h"

#include "core/ui_manager.h"
#include "engine/core/time.h"
#include "engine/scene/reflect.h"
#include "ui/menus/bundles_panel.h"
#include "ui/menus/main_panel.h"

namespace fareway {

void BundlesScene::Start() {
  fw::Time::SetTimeScale(1);
  UIManager& ui = UIManager::Instance();
  ui.HidePanel<MainPanel>();
  ui.ShowPanel<BundlesPanel>();
}

FW_REGISTER_COMPONENT(BundlesScene, fw::Component) {}

}  // namespace fareway
