#include "game/win_panel.h"

#include "core/bk_music.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

void WinPanel::Init() {
  if (fw::Button* home = homeBtn.Get()) {
    home->onClick.AddListener([] {
      fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
      BKMusic::Instance().PlaySound("Sounds/Button");
    });
  }
}

FW_REGISTER_COMPONENT(WinPanel, BasePanel) { t.Field("homeBtn", &WinPanel::homeBtn); }

}  // namespace fareway
