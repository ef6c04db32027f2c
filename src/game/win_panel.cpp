/*
 * Handles a won ride: opening the panel plays the sound, updates the unlocked levels and notifies
 * the ad and host layers, and the buttons wired in Init start another ride or leave. The level won
 * stays in BrawnManager's tempLevelId until Next moves it on.
 */
#include "game/win_panel.h"

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "game/level_panel.h"
#include "game/ride_actions.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"

namespace fareway {

void WinPanel::Init() {
  OnClick(nextBtn, this, &WinPanel::Next);
  OnClick(restartBtn, this, &WinPanel::Restart);
  OnClick(homeBtn, this, &WinPanel::GoHome);
}

void WinPanel::ShowPanel() {
  BasePanel::ShowPanel();
  BKMusic::Instance().PlaySound("Sounds/Win");
  BrawnManager& profile = BrawnManager::Instance();
  // With 3 levels unlocked, winning level 3 unlocks another and winning level 2 does not.
  if (profile.tempLevelId >= profile.Levels()) profile.NextLevel();
  AdShow::AdWin();
  ClientIdeSystem::Control("onReqOperate", 4);
}

void WinPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

void WinPanel::Next() {
  // A refused start returns before the level number or the time scale is touched.
  if (!TakeRideStart(*this)) return;
  fw::Time::SetTimeScale(1);
  BrawnManager& profile = BrawnManager::Instance();
  profile.tempLevelId = profile.tempLevelId + 1;
  // Overrides the increment above, whichever level was just won.
  if (profile.Levels() >= LevelPanel::kLevelCount) profile.tempLevelId = 1;
  fw::Runtime::Current().Scenes().LoadScene("LoadScene");
  AdShow::AdInGame();
}

void WinPanel::Restart() { RestartRide(*this); }

void WinPanel::GoHome() { LeaveRideForHome(*this); }

FW_REGISTER_COMPONENT(WinPanel, BasePanel) {
  t.Field("nextBtn", &WinPanel::nextBtn)
      .Field("restartBtn", &WinPanel::restartBtn)
      .Field("homeBtn", &WinPanel::homeBtn);
}

}  // namespace fareway
