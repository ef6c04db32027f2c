#include "game/win_panel.h"

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"

namespace fareway {

namespace {
void OnClick(const fw::Ref<fw::Button>& button, fw::Ref<WinPanel> panel, void (WinPanel::*action)()) {
  fw::Button* b = button.Get();
  if (!b) return;
  b->onClick.AddListener([panel, action] {
    if (WinPanel* p = panel.Get()) (p->*action)();
    BKMusic::Instance().PlaySound("Sounds/Button");
  });
}
}  // namespace

void WinPanel::Init() {
  fw::Ref<WinPanel> self(this);
  OnClick(nextBtn, self, &WinPanel::Next);
  OnClick(restartBtn, self, &WinPanel::Restart);
  OnClick(homeBtn, self, &WinPanel::GoHome);
}

void WinPanel::ShowPanel() {
  BasePanel::ShowPanel();
  BKMusic::Instance().PlaySound("Sounds/Win");
  BrawnManager& profile = BrawnManager::Instance();
  if (profile.tempLevelId >= profile.Levels()) profile.NextLevel();
  AdShow::AdWin();
  ClientIdeSystem::Control("onReqOperate", 4);
}

void WinPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

void WinPanel::Next() {
  fw::Time::SetTimeScale(1);
  BrawnManager& profile = BrawnManager::Instance();
  if (profile.Brawns() <= 0) {
    UIManager::Instance().ShowPanel("BrawnPanel");
    return;
  }
  profile.SetBrawns(profile.Brawns() - 1);
  profile.tempLevelId = profile.tempLevelId + 1;
  if (profile.Levels() >= 10) profile.tempLevelId = 1;
  fw::Runtime::Current().Scenes().LoadScene("LoadScene");
  AdShow::AdInGame();
}

void WinPanel::Restart() {
  fw::Time::SetTimeScale(1);
  BrawnManager& profile = BrawnManager::Instance();
  if (profile.Brawns() <= 0) {
    UIManager::Instance().ShowPanel("BrawnPanel");
    return;
  }
  profile.SetBrawns(profile.Brawns() - 1);
  fw::Runtime::Current().Scenes().LoadScene("LoadScene");
  AdShow::AdInGame();
}

void WinPanel::GoHome() {
  fw::Time::SetTimeScale(1);
  fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

FW_REGISTER_COMPONENT(WinPanel, BasePanel) {
  t.Field("nextBtn", &WinPanel::nextBtn)
      .Field("restartBtn", &WinPanel::restartBtn)
      .Field("homeBtn", &WinPanel::homeBtn);
}

}  // namespace fareway
