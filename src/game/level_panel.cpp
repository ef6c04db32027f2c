#include "game/level_panel.h"

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

void LevelPanel::Init() {
  for (size_t i = 0; i < levelButtons.size(); ++i) {
    fw::Button* button = levelButtons[i].Get();
    if (!button) continue;
    const int level = static_cast<int>(i) + 1;
    button->onClick.AddListener([level] {
      BrawnManager::Instance().tempLevelId = level;
      fw::Runtime::Current().Scenes().LoadScene("LoadScene");
      BKMusic::Instance().PlaySound("Sounds/Button");
    });
  }
  if (fw::Button* close = closeBtn.Get()) {
    close->onClick.AddListener([] {
      UIManager::Instance().HidePanel<LevelPanel>();
      BKMusic::Instance().PlaySound("Sounds/Button");
    });
  }
}

FW_REGISTER_COMPONENT(LevelPanel, BasePanel) {
  t.Field("closeBtn", &LevelPanel::closeBtn).Field("levelButtons", &LevelPanel::levelButtons);
}

}  // namespace fareway
