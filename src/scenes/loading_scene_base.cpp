/*
 * Start clears the old panels, shows LoadPanel and gives it a callback that leads to Next, which
 * the derived scene supplies.
 */
#include "scenes/loading_scene_base.h"

#include "core/ui_manager.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"
#include "game/game_panel.h"
#include "game/level_panel.h"
#include "game/lost_panel.h"
#include "game/pause_panel.h"
#include "game/win_panel.h"
#include "ui/menus/load_panel.h"
#include "ui/menus/main_panel.h"
#include "ui/shops/garage_panel.h"

namespace fareway {

void LoadingSceneBase::Start() {
  fw::Time::SetTimeScale(1);
  UIManager& ui = UIManager::Instance();
  ui.HidePanel<WinPanel>();
  ui.HidePanel<LostPanel>();
  ui.HidePanel<PausePanel>();
  ui.HidePanel<LevelPanel>();
  ui.HidePanel<GaragePanel>();
  ui.HidePanel<MainPanel>();
  ui.HidePanel<GamePanel>();
  ui.ShowPanel<LoadPanel>();
  LoadPanel* loading = ui.GetPanel<LoadPanel>();
  // Without the panel no callback would ever come, so Next is called directly and the game does
  // not stay on this scene.
  if (!loading) {
    fw::LogError("Loading scene: no loading panel; going on at once");
    Next();
    return;
  }
  // The callback is held outside this scene, so it checks a Ref before calling Next.
  fw::Ref<LoadingSceneBase> self(this);
  loading->GoMain([self] {
    if (LoadingSceneBase* scene = self.Get()) scene->Next();
  });
}

FW_REGISTER_COMPONENT(LoadingSceneBase, fw::Component) {}

}  // namespace fareway
