#include "ui/menus/bundles_panel.h"

#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "host/load_from_file_example.h"
#include "scenes/bundles_scene.h"

namespace fareway {

void BundlesPanel::Init() {
  OnClick(backBtn, "BundlesPanel", "backBtn", [] {
    PlayButtonSound();
    fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
  });
  fw::Ref<BundlesPanel> self(this);
  fw::Runtime::Current().Scenes().sceneLoaded.Connect(
      [self](const fw::Scene& scene) {
        BundlesPanel* panel = self.Get();
        if (!panel || scene.name == BundlesScene::kName) return;
        // Gone with its screen: a load that ends while the panel slides away (the
        // player went back) must not open the bundles' scene over the hub.
        if (LoadFromFileExample* running = panel->loader.Get()) fw::Destroy(running);
        if (!panel->IsHiding()) UIManager::Instance().HidePanel<BundlesPanel>();
      },
      GetGameObject()->Id());
}

void BundlesPanel::ShowPanel() {
  BasePanel::ShowPanel();
  if (fw::Image* fill = bar.Get()) fill->SetFillAmount(0);
}

FW_REGISTER_COMPONENT(BundlesPanel, BasePanel) {
  t.Field("backBtn", &BundlesPanel::backBtn).Field("loader", &BundlesPanel::loader).Field("bar", &BundlesPanel::bar);
}

}  // namespace fareway
