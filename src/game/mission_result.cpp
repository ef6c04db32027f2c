#include "game/mission_result.h"

#include "core/ui_manager.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/per_runtime.h"
#include "game/lost_panel.h"
#include "game/win_panel.h"

namespace fareway {

namespace {

bool Active(const BasePanel* panel) { return panel && panel->GetGameObject()->ActiveSelf(); }

struct RideOutcomeTaker {
  fw::Ref<fw::Component> owner;
  std::function<void(bool)> take;
  bool taken = false;
};

RideOutcomeTaker* LiveTaker() {
  RideOutcomeTaker& taker = fw::PerRuntime<RideOutcomeTaker>();
  return taker.owner.Get() ? &taker : nullptr;
}

// The taker's first outcome; true when there is a taker (the panels stay out of it).
bool GaveToTaker(bool won) {
  RideOutcomeTaker* taker = LiveTaker();
  if (!taker) return false;
  if (!taker->taken) {
    taker->taken = true;
    if (auto take = taker->take) take(won);
  }
  return true;
}

struct LossStatics {
  LossReason reason = LossReason::TimeUp;
};
}  // namespace

LossReason LastLossReason() { return fw::PerRuntime<LossStatics>().reason; }

bool ResultShown() {
  if (const RideOutcomeTaker* taker = LiveTaker()) return taker->taken;
  UIManager& ui = UIManager::Instance();
  // Both are fetched (and so made) before either is looked at, as the panels' first
  // show expects to find them registered.
  LostPanel* lost = ui.GetPanel<LostPanel>();
  WinPanel* win = ui.GetPanel<WinPanel>();
  return Active(lost) || Active(win);
}

void ReportLoss(LossReason why) {
  fw::LogInfo("游戏失败");
  if (GaveToTaker(false)) return;
  if (ResultShown()) return;
  fw::PerRuntime<LossStatics>().reason = why;
  UIManager::Instance().ShowPanel<LostPanel>();
}

void ReportWin() {
  fw::LogInfo("游戏胜利");
  if (GaveToTaker(true)) return;
  if (!ResultShown()) UIManager::Instance().ShowPanel<WinPanel>();
}

void TakeRideOutcome(fw::Ref<fw::Component> owner, std::function<void(bool won)> take) {
  fw::PerRuntime<RideOutcomeTaker>() = {std::move(owner), std::move(take), false};
}

}  // namespace fareway
