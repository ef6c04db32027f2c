/*
 * Guards and carries out the ways out of a ride. RestartRide goes through TakeRideStart,
 * LeaveRideForHome checks the same per-runtime record itself, and both then reset the clock, load
 * a scene and tell the host.
 */
#include "game/ride_actions.h"

#include "core/base_panel.h"
#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "host/ad_show.h"

namespace fareway {

namespace {

// The panel the last way out was taken on; while it is there, no other is taken.
struct RideWayOut {
  // Never cleared by hand: the reference reads null once the panel is gone, which opens the way
  // out again.
  fw::Ref<BasePanel> takenOn;
};

bool WayOutTaken() { return fw::PerRuntime<RideWayOut>().takenOn.Get() != nullptr; }

void TakeWayOut(BasePanel& from) { fw::PerRuntime<RideWayOut>().takenOn = &from; }

}  // namespace

bool TakeRideStart(BasePanel& from) {
  // Checked before the energy: after a first tap has spent the last point, a second one ends here
  // instead of opening BrawnPanel.
  if (WayOutTaken()) return false;
  BrawnManager& profile = BrawnManager::Instance();
  if (profile.Brawns() <= 0) {
    UIManager::Instance().ShowPanel("BrawnPanel");
    return false;
  }
  profile.SetBrawns(profile.Brawns() - 1);
  TakeWayOut(from);
  return true;
}

void RestartRide(BasePanel& from) {
  if (!TakeRideStart(from)) return;
  fw::Time::SetTimeScale(1);
  fw::Runtime::Current().Scenes().LoadScene("LoadScene");
  AdShow::AdInGame();
}

void LeaveRideForHome(BasePanel& from) {
  if (WayOutTaken()) return;
  TakeWayOut(from);
  fw::Time::SetTimeScale(1);
  fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

}  // namespace fareway
