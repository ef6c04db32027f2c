#include "ui/rewards/pack_panel.h"

#include "core/bk_music.h"
#include "core/ui_manager.h"
#include "engine/core/reflect.h"

namespace fareway {

void PackPanel::Init() {
  if (fw::Button* close = closeBtn.Get()) {
    close->onClick.AddListener([] {
      UIManager::Instance().HidePanel<PackPanel>();
      BKMusic::Instance().PlaySound("Sounds/Button");
    });
  }
}

FW_REGISTER_COMPONENT(PackPanel, BasePanel) { t.Field("closeBtn", &PackPanel::closeBtn); }

}  // namespace fareway
