#include "classic/splash_manager.h"

#include <string>
#include <vector>

#include "classic/classic_flow.h"
#include "core/ui_manager.h"
#include "engine/core/time.h"
#include "engine/scene/reflect.h"

namespace fareway {

void SplashManager::Start() {
  fw::Time::SetTimeScale(1);
  // The flow's screens are scenes of their own: nothing of the hub stays over them.
  UIManager& ui = UIManager::Instance();
  std::vector<std::string> shown;
  for (const auto& [name, panel] : ui.Panels())
    if (const BasePanel* p = panel.Get(); p && p->GetGameObject()->ActiveSelf()) shown.push_back(name);
  for (const std::string& name : shown) ui.HidePanel(name);
  classic::LoadBehindOverlay(nullptr, "Menu");
}

FW_REGISTER_COMPONENT(SplashManager, fw::Component) {}

}  // namespace fareway
