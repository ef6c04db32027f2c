#include "game/lost_panel.h"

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
void OnClick(const fw::Ref<fw::Button>& button, fw::Ref<LostPanel> panel, void (LostPanel::*action)()) {
  fw::Button* b = button.Get();
  if (!b) return;
  b->onClick.AddListener([panel, action] {
    if (LostPanel* p = panel.Get()) (p->*action)();
    BKMusic::Instance().PlaySound("Sounds/Button");
  });
}
}  // namespace

void LostPanel::Init() {
  fw::Ref<LostPanel> self(this);
  OnClick(restartBtn, self, &LostPanel::Restart);
  OnClick(homeBtn, self, &LostPanel::GoHome);
}

void LostPanel::ShowPanel() {
  BasePanel::ShowPanel();
  BKMusic::Instance().PlaySound("Sounds/Lost");
  AdShow::AdLost();
  ClientIdeSystem::Control("onReqOperate", 5);
}

void LostPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdInGame();
}

void LostPanel::Restart() {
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

void LostPanel::GoHome() {
  fw::Time::SetTimeScale(1);
  fw::Runtime::Current().Scenes().LoadScene("LoadHomeScene");
  AdShow::AdHome();
}

FW_REGISTER_COMPONENT(LostPanel, BasePanel) {
  t.Field("restartBtn", &LostPanel::restartBtn).Field("homeBtn", &LostPanel::homeBtn);
}

}  // namespace fareway
