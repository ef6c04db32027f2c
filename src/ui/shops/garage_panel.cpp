#include "ui/shops/garage_panel.h"

#include "core/bk_music.h"
#include "core/ui_manager.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"
#include "game/level_panel.h"

namespace fareway {

void GaragePanel::Init() {
  if (fw::Button* start = startBtn.Get()) {
    start->onClick.AddListener([] {
      UIManager::Instance().ShowPanel<LevelPanel>();
      BKMusic::Instance().PlaySound("Sounds/Button");
    });
  }
  if (fw::Button* home = homeBtn.Get()) {
    home->onClick.AddListener([] {
      fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
      BKMusic::Instance().PlaySound("Sounds/Button");
    });
  }
}

FW_REGISTER_COMPONENT(GaragePanel, BasePanel) {
  t.Field("startBtn", &GaragePanel::startBtn).Field("homeBtn", &GaragePanel::homeBtn);
}

}  // namespace fareway
