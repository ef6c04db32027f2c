/*
 * Puts the quit question to the host first: AdQuitFrom gets one callback that fades the dialog in
 * and one that runs ExitGame, the same exit the yes button takes.
 */
#include "ui/menus/exit_panel.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "core/panel_controls.h"

namespace fareway {

void ExitPanel::Init() {
  OnClick(noBtn, "ExitPanel", "noBtn", [] {
    UIManager::Instance().HidePanel<ExitPanel>();
    PlayButtonSound();
  });
  OnClick(yesBtn, "ExitPanel", "yesBtn", [] {
    ExitGame();
    PlayButtonSound();
  });
}

void ExitPanel::ShowPanel() {
  fw::Ref<ExitPanel> self(this);
  AdShow::AdQuitFrom(
      [self] {
        AdShow::AdCom();
        // The answer may come after the panel is gone, so the pointer is taken afresh from the
        // Ref.
        if (ExitPanel* panel = self.Get()) panel->PanelFadeIn();
      },
      [] { ExitGame(); });
}

void ExitPanel::ExitGame() {
  UIManager::Instance().HidePanel<ExitPanel>();
  AdShow::AdQuit();
}

FW_REGISTER_COMPONENT(ExitPanel, BasePanel) { t.Field("noBtn", &ExitPanel::noBtn).Field("yesBtn", &ExitPanel::yesBtn); }

}  // namespace fareway
