/*
 * Wires two buttons that both close the panel, okBtm after calling AdSideBar; AdInGame follows
 * each show.
 */
#include "ui/menus/sidebar_panel.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "core/panel_controls.h"

namespace fareway {

void SidebarPanel::Init() {
  OnClick(okBtm, "SidebarPanel", "okBtm", [] {
    AdShow::AdSideBar();
    // In both handlers the sound is played before the panel hides.
    PlayButtonSound();
    UIManager::Instance().HidePanel<SidebarPanel>();
  });
  OnClick(closeBtn, "SidebarPanel", "closeBtn", [] {
    PlayButtonSound();
    UIManager::Instance().HidePanel<SidebarPanel>();
  });
}

void SidebarPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

FW_REGISTER_COMPONENT(SidebarPanel, BasePanel) {
  t.Field("okBtm", &SidebarPanel::okBtm).Field("closeBtn", &SidebarPanel::closeBtn);
}

}  // namespace fareway
