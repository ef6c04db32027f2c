#include "ui/menus/main_panel.h"

#include <fmt/format.h>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/ui/ui_tweens.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"

namespace fareway {

namespace {
void OnClick(const fw::Ref<fw::Button>& button, std::function<void()> action) {
  fw::Button* b = button.Get();
  if (!b) return;
  b->onClick.AddListener([action = std::move(action)] {
    action();
    BKMusic::Instance().PlaySound("Sounds/Button");
  });
}

void Show(const std::string& panel) { UIManager::Instance().ShowPanel(panel); }
}  // namespace

void MainPanel::ShowPanel() {
  GetGameObject()->SetActive(true);
  if (fw::Image* bg = bgImg.Get()) bg->color = fw::Color::Clear();
  fw::Ref<MainPanel> self(this);
  ClientIdeSystem::Control("CustomizeImg", 3, [self](std::shared_ptr<const fw::Sprite> picture) {
    MainPanel* panel = self.Get();
    if (!panel) return;
    fw::Image* bg = panel->bgImg.Get();
    if (!bg) return;
    if (picture) {
      bg->color = {1, 1, 1, 0};
      bg->SetSprite(picture);
    } else {
      fw::LogInfo("未获得主菜单页面图片");
    }
    fw::DoFade(bg, 1, 1).SetEase(fw::Ease::OutCirc);
  });
  AdShow::AdHome();
}

void MainPanel::Init() {
  fw::Store& store = fw::Runtime::Current().GetStore();
  BrawnManager& profile = BrawnManager::Instance();
  if (store.GetInt(firstValueName, 0) == 0) {
    profile.SetBrawns(profile.BrawnsMax);
    profile.SetGetBrawnsTime(fw::FormatDateTime(fw::Runtime::Current().Now()));
    profile.SetLevels(1);
    store.SetInt(firstValueName, 1);
    store.Save();
  }

  fw::Ref<MainPanel> self(this);
  ClientIdeSystem::Control("onChannelInfo", [self](const ChannelObj& channel) {
    MainPanel* panel = self.Get();
    if (!panel) return;
    if (fw::Button* more = panel->moveBtn.Get()) more->GetGameObject()->SetActive(channel.moreGames);
    if (fw::Button* privacy = panel->privacyBtn.Get()) privacy->GetGameObject()->SetActive(channel.ysclBtn);
  });

  OnClick(playOneBtn, [] { fw::Runtime::Current().Scenes().LoadScene("LoadGarageScene"); });
  OnClick(privacyBtn, [] { AdShow::AdYscl(); });
  OnClick(moveBtn, [] { AdShow::AdMore(); });
  OnClick(settingBtn, [] { Show("SettingPanel"); });
  OnClick(coinsBtn, [] { Show("GetCoinsPanel"); });
  OnClick(brawnBtn, [] { Show("BrawnPanel"); });
  OnClick(signBtn, [] { Show("SignPanel"); });
  OnClick(turnBtn, [] { Show("TurnPanel"); });
  OnClick(packBtn, [] { Show("PackPanel"); });

  ChangeCoins();
  ChangeBrawn();
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
  GetGameObject()->SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

void MainPanel::ChangeCoins() {
  if (fw::Text* text = coins.Get()) text->SetText(std::to_string(BrawnManager::Instance().Coins()));
}

void MainPanel::ChangeBrawn() {
  BrawnManager& profile = BrawnManager::Instance();
  if (fw::Text* text = brawns.Get()) text->SetText(fmt::format("{}/{}", profile.Brawns(), profile.BrawnsMax));
  if (fw::Text* clock = brawnsTime.Get()) clock->GetGameObject()->SetActive(profile.Brawns() < profile.BrawnsMax);
}

void MainPanel::GetBrawn() {
  BrawnManager& profile = BrawnManager::Instance();
  const fw::LocalDateTime now = fw::Runtime::Current().Now();
  timeSpan = now - profile.ParsedBrawnsTime(now);
  // Minutes and seconds of the span, each truncated toward zero: 4:7, or -2:-5 when
  // the device clock went back.
  const auto totalSeconds = static_cast<int64_t>(timeSpan.count());
  if (fw::Text* clock = brawnsTime.Get())
    clock->SetText(fmt::format("{}:{}", (totalSeconds / 60) % 60, totalSeconds % 60));
  if (timeSpan.count() > profile.BrawnsTime) {
    profile.RefillByTime(now);
    ChangeBrawn();
  } else {
    profile.nextGetBrawnsTime = timeSpan;
  }
}

FW_REGISTER_COMPONENT(MainPanel, BasePanel) {
  t.Field("coins", &MainPanel::coins)
      .Field("brawns", &MainPanel::brawns)
      .Field("brawnsTime", &MainPanel::brawnsTime)
      .Field("playOneBtn", &MainPanel::playOneBtn)
      .Field("privacyBtn", &MainPanel::privacyBtn)
      .Field("moveBtn", &MainPanel::moveBtn)
      .Field("settingBtn", &MainPanel::settingBtn)
      .Field("coinsBtn", &MainPanel::coinsBtn)
      .Field("brawnBtn", &MainPanel::brawnBtn)
      .Field("signBtn", &MainPanel::signBtn)
      .Field("turnBtn", &MainPanel::turnBtn)
      .Field("packBtn", &MainPanel::packBtn)
      .Field("bgImg", &MainPanel::bgImg);
}

}  // namespace fareway
