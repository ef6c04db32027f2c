/*
 * Tells the player why the ride was lost and offers a restart or the way home. ReportLoss stores
 * the reason before it opens the panel, and ShowPanel reads it back on each showing, so a reused
 * panel does not keep an old text. Both buttons hand over to the shared ride actions.
 */
#include "game/lost_panel.h"

#include "core/bk_music.h"
#include "core/panel_controls.h"
#include "engine/scene/reflect.h"
#include "game/ride_actions.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"

namespace fareway {

void LostPanel::Init() {
  OnClick(restartBtn, this, &LostPanel::Restart);
  OnClick(homeBtn, this, &LostPanel::GoHome);
}

std::string LostPanel::ReasonLabel(LossReason why) {
  // Any reason other than LeftCity reads as time running out, so a new LossReason needs its own
  // case here.
  return why == LossReason::LeftCity ? AdShow::AdFanYi("你驶出了城市。", "You left the city.")
                                     : AdShow::AdFanYi("时间到了。", "Time ran out.");
}

void LostPanel::ShowPanel() {
  BasePanel::ShowPanel();
  if (fw::Text* reason = reasonText.Get()) reason->SetText(ReasonLabel(LastLossReason()));
  BKMusic::Instance().PlaySound("Sounds/Lost");
  AdShow::AdLost();
  ClientIdeSystem::Control("onReqOperate", 5);
}

void LostPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

void LostPanel::Restart() { RestartRide(*this); }

void LostPanel::GoHome() { LeaveRideForHome(*this); }

FW_REGISTER_COMPONENT(LostPanel, BasePanel) {
  t.Field("restartBtn", &LostPanel::restartBtn).Field("homeBtn", &LostPanel::homeBtn)
      .Field("reasonText", &LostPanel::reasonText);
}

}  // namespace fareway
