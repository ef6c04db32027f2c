#include "game/ride_actions.h"

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "host/ad_show.h"

namespace fareway {

bool PayForRide() {
  BrawnManager& profile = BrawnManager::Instance();
  if (profile.Brawns() <= 0) {
    UIManager::Instance().ShowPanel("BrawnPanel");
    return false;
  }
  profile.SetBrawns(profile.Brawns() - 1);
  return true;
}

void RestartRide() {
  fw::Time::SetTimeScale(1);
  if (!PayForRide()) return;
  fw::Runtime::Current().Scenes().LoadScene("LoadScene");
  AdShow::AdInGame();
}

void LeaveRideForHome() {
  fw::Time::SetTimeScale(1);
  fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

}  // namespace fareway
