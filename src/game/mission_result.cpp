#include "game/mission_result.h"

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/per_runtime.h"
#include "game/lost_panel.h"
#include "game/win_panel.h"

namespace fareway {

namespace {
bool Active(const BasePanel* panel) { return panel && panel->GetGameObject()->ActiveSelf(); }

struct LossStatics {
  LossReason reason = LossReason::TimeUp;
};
}  // namespace

LossReason LastLossReason() { return fw::PerRuntime<LossStatics>().reason; }

bool ResultShown() {
  UIManager& ui = UIManager::Instance();
  // Both are fetched (and so made) before either is looked at, as the panels' first
  // show expects to find them registered.
  LostPanel* lost = ui.GetPanel<LostPanel>();
  WinPanel* win = ui.GetPanel<WinPanel>();
  return Active(lost) || Active(win);
}

void ReportLoss(LossReason why) {
  fw::LogInfo("游戏失败");
  if (ResultShown()) return;
  fw::PerRuntime<LossStatics>().reason = why;
  UIManager::Instance().ShowPanel<LostPanel>();
}

void ReportWin() {
  fw::LogInfo("游戏胜利");
  if (!ResultShown()) UIManager::Instance().ShowPanel<WinPanel>();
}

}  // namespace fareway
