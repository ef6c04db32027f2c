/*
 * Shows the box through the base class, then reports it to the host with AdInGame; the one button
 * hides it by type and plays the sound.
 */
#include "ui/menus/msg_panel.h"

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "core/panel_controls.h"

namespace fareway {

void MsgPanel::Init() {
  OnClick(okBtm, "MsgPanel", "okBtm", [] {
    UIManager::Instance().HidePanel<MsgPanel>();
    PlayButtonSound();
  });
}

void MsgPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

FW_REGISTER_COMPONENT(MsgPanel, BasePanel) { t.Field("message", &MsgPanel::message).Field("okBtm", &MsgPanel::okBtm); }

}  // namespace fareway
