/*
 * Wires the two buttons and tells the host on each show and hide, with AdCom after the base class
 * shows the dialog and AdHome after its hide call.
 */
#include "ui/menus/logout_panel.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "core/panel_controls.h"

namespace fareway {

void LogoutPanel::Init() {
  OnClick(noBtn, "LogoutPanel", "noBtn", [] {
    UIManager::Instance().HidePanel<LogoutPanel>();
    PlayButtonSound();
  });
  OnClick(yesBtn, "LogoutPanel", "yesBtn", [] {
    LogoutGame();
    PlayButtonSound();
  });
}

void LogoutPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdCom();
}

void LogoutPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Follows as soon as the base call returns, whether or not cellBack has run yet.
  AdShow::AdHome();
}

void LogoutPanel::LogoutGame() { AdShow::AdLogout(); }

FW_REGISTER_COMPONENT(LogoutPanel, BasePanel) {
  t.Field("noBtn", &LogoutPanel::noBtn).Field("yesBtn", &LogoutPanel::yesBtn);
}

}  // namespace fareway
