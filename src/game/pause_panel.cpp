#include "game/pause_panel.h"

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "host/ad_show.h"

namespace fareway {

namespace {
void OnClick(const fw::Ref<fw::Button>& button, fw::Ref<PausePanel> panel, void (PausePanel::*action)()) {
  fw::Button* b = button.Get();
  if (!b) return;
  b->onClick.AddListener([panel, action] {
    if (PausePanel* p = panel.Get()) (p->*action)();
    BKMusic::Instance().PlaySound("Sounds/Button");
  });
}
}  // namespace

void PausePanel::Init() {
  fw::Ref<PausePanel> self(this);
  OnClick(restartBtn, self, &PausePanel::Restart);
  OnClick(homeBtn, self, &PausePanel::GoHome);
  OnClick(resumeBtn, self, &PausePanel::Resume);
}

void PausePanel::ShowPanel() {
  BasePanel::ShowPanel();
  fw::Time::SetTimeScale(0);
  AdShow::AdPause();
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  fw::Time::SetTimeScale(1);
  AdShow::AdInGame();
}

void PausePanel::Restart() {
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

void PausePanel::GoHome() {
  fw::Time::SetTimeScale(1);
  fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

void PausePanel::Resume() { UIManager::Instance().HidePanel<PausePanel>(); }

FW_REGISTER_COMPONENT(PausePanel, BasePanel) {
  t.Field("restartBtn", &PausePanel::restartBtn)
      .Field("homeBtn", &PausePanel::homeBtn)
      .Field("resumeBtn", &PausePanel::resumeBtn);
}

}  // namespace fareway
