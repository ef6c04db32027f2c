/*
 * Spins a wheel to a sector drawn beforehand, pays the prize when the turn ends and waits for the
 * player to confirm the notice before another spin. PlayTurn pays for one spin with coins;
 * AdPlayTurn asks for a video whose answer adds five spins for the PlayFiveDraw coroutine. Both go
 * through PlayDraw, OnTurnFinished and Confirm. The flags spinning_, awaitingConfirm_,
 * videoPending_ and seriesRunning_ describe the state, and UpdateButtons derives the button locks
 * from them.
 */
#include "ui/rewards/turn_panel.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tweens.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "ui/menus/tips_panel.h"

namespace fareway {

namespace {

// One of the two amounts is set in each row of the table, and OnTurnFinished relies on that to
// choose the kind of notice. The eight rows match the draw from 1 to 8 and the 45-degree step in
// TurnDegrees.
struct WheelPrize {
  int coins;
  int brawns;
  const char* logLine;
};

// By sector, from 1.
constexpr std::array<WheelPrize, 8> kWheelPrizes{{
    {100, 0, "奖励100金币"},
    {0, 1, "奖励1体力"},
    {200, 0, "奖励200金币"},
    {0, 2, "奖励2体力"},
    {300, 0, "奖励300金币"},
    {0, 3, "奖励3体力"},
    {400, 0, "奖励400金币"},
    {0, 4, "奖励4体力"},
}};

constexpr float kSpinSeconds = 4.0f;

void SetInteractable(const fw::Ref<fw::Button>& button, bool interactable) {
  if (fw::Button* b = button.Get()) b->interactable = interactable;
}

}  // namespace

void TurnPanel::Init() {
  if (fw::Text* text = price.Get()) text->SetText("X" + std::to_string(drawPrice));
  OnClick(adDrawBtn, this, &TurnPanel::AdPlayTurn);
  OnClick(coinDrawBtn, this, &TurnPanel::PlayTurn);
  OnClick(closeBtn, "TurnPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<TurnPanel>();
    PlayButtonSound();
  });
  // The notice keeps only its newest follow-up: when a newer notice took the place
  // of this wheel's, its going away is the confirmation.
  fw::Ref<TurnPanel> self(this);
  UIManager::Instance().panelChanged.Connect(
      [self](const std::string& name, std::string_view op) {
        TurnPanel* panel = self.Get();
        // If the notice's own callback has already confirmed the spin, awaitingConfirm_ is 0 and
        // the destroy event is ignored.
        if (panel && name == "TipsPanel" && op == "destroy" && panel->awaitingConfirm_ != 0)
          panel->Confirm(panel->awaitingConfirm_);
      },
      GetGameObject()->Id());
}

void TurnPanel::ShowPanel() {
  closing_ = false;
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void TurnPanel::HidePanel(std::function<void()> cellBack) {
  // Closing ends a series: the spins not made yet are lost.
  closing_ = true;
  // Stopping the coroutine skips the end of PlayFiveDraw, so the series fields are cleared here by
  // hand. If seriesRunning_ stayed true, a later video would add spins without starting a
  // coroutine to play them.
  StopAllCoroutines();
  seriesRunning_ = false;
  seriesLeft_ = 0;
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void TurnPanel::PlayTurn() {
  BrawnManager& profile = BrawnManager::Instance();
  // A balance equal to the price is enough: with drawPrice 500, 500 coins spin and 499 open
  // GetCoinsPanel. The price is taken before the wheel turns, the prize is paid after it stops.
  if (profile.Coins() < drawPrice) {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    return;
  }
  profile.DelCoins(drawPrice);
  UIManager::Instance().Refresh("MainPanel", ProfileChange::Coins);
  PlayDraw();
}

void TurnPanel::AdPlayTurn() {
  videoPending_ = true;
  UpdateButtons();
  fw::Ref<TurnPanel> self(this);
  RewardedVideo::Request(
      "Draws", {},
      [self] {
        TurnPanel* panel = self.Get();
        if (!panel || panel->closing_) {
          fw::LogInfo("TurnPanel: the video answered after the wheel was closed; its five spins are dropped");
          return;
        }
        panel->videoPending_ = false;
        // The spins are added, not assigned: with 2 left the count becomes 7. A running coroutine
        // rereads seriesLeft_ on each pass and picks them up, so a second one is started only when
        // none is running.
        panel->seriesLeft_ += 5;
        if (!panel->seriesRunning_) {
          panel->seriesRunning_ = true;
          panel->StartCoroutine(panel->PlayFiveDraw());
        }
        panel->UpdateButtons();
      },
      [self] {
        if (TurnPanel* panel = self.Get()) {
          panel->videoPending_ = false;
          panel->UpdateButtons();
        }
        AdShow::AdAlert("抽奖失败!", "Lottery failed!");
      });
}

fw::Coroutine TurnPanel::PlayFiveDraw() {
  // Held as std::function: a lambda's own type kept in the coroutine's frame has no
  // linkage. The coroutine ends with the panel, so they may hold it.
  const std::function<bool()> still = [this] { return !spinning_ && awaitingConfirm_ == 0; };
  const std::function<bool()> confirmed = [this] { return Drawflag; };
  while (seriesLeft_ > 0) {
    // A coin spin that was turning when the video answered pays first.
    co_await fw::WaitUntil(still);
    // The flag must be lowered before the spin starts, since the confirmation of the previous spin
    // left it true and the wait below could otherwise pass at once.
    Drawflag = false;
    PlayDraw();
    --seriesLeft_;
    co_await fw::WaitUntil(confirmed);
  }
  fw::LogInfo("结束抽奖");
  seriesRunning_ = false;
  UpdateButtons();
}

float TurnPanel::TurnDegrees(int turns, int dwId, float z0) {
  // The starting angle cancels out. With 4 turns, sector 3 and z0 = 90 the result is 1440 + 360 -
  // 90 + 90 = 1800; turning by -1800 ends at -1710, which is the same as 90 degrees, or 45 x (3 -
  // 1).
  return 360.0f * static_cast<float>(turns) + 360.0f - 45.0f * static_cast<float>(dwId - 1) + z0;
}

void TurnPanel::PlayDraw() {
  fw::GameObject* wheel = turnTable.Get();
  if (!wheel) {
    fw::LogError("TurnPanel: no turnTable to spin");
    return;
  }
  spinning_ = true;
  UpdateButtons();
  // A sequence that is still active is killed first, so that two tweens do not turn the same
  // transform.
  if (sequence.IsActive()) {
    sequence.Kill();
    sequence = {};
  }
  const int turns = fw::Rand().RangeInclusive(4, 5);
  // The sector is settled here, before the wheel moves; the animation only leads to it and
  // OnTurnFinished pays by dwId, not by the measured angle.
  dwId = fw::Rand().RangeInclusive(1, 8);
  fw::Transform* transform = wheel->GetTransform();
  const float z0 = transform->LocalEulerAngles().z;
  fw::Ref<TurnPanel> self(this);
  sequence = fw::Sequence::Create();
  sequence.Append(fw::DoRotateAround(transform, {0, 0, 1}, -TurnDegrees(turns, dwId, z0), kSpinSeconds))
      .SetEase(fw::Ease::InOutCubic)
      .OnUpdate([self] {
        if (TurnPanel* panel = self.Get()) panel->OnTurnUpdate();
      })
      .OnComplete([self] {
        if (TurnPanel* panel = self.Get()) panel->OnTurnFinished();
      })
      .Play();
}

// Runs on each update of the tween and keeps the flag down while the wheel turns, so a series
// cannot take an old confirmation for this spin's.
void TurnPanel::OnTurnUpdate() { Drawflag = false; }

void TurnPanel::OnTurnFinished() {
  // The buttons stay locked although the spin is over: the usual path does not call UpdateButtons
  // again until Confirm, when awaitingConfirm_ has been cleared too.
  spinning_ = false;
  fw::LogInfo("奖牌ID:" + std::to_string(dwId));
  if (dwId < 1 || dwId > static_cast<int>(kWheelPrizes.size())) {
    fw::LogError(fmt::format("TurnPanel: no sector {}", dwId));
    UpdateButtons();
    return;
  }
  const WheelPrize& prize = kWheelPrizes[dwId - 1];
  BrawnManager& profile = BrawnManager::Instance();
  if (prize.coins) profile.AddCoins(prize.coins);
  if (prize.brawns) profile.AddBrawns(prize.brawns);
  fw::LogInfo(prize.logLine);
  // Counting starts at 1, which leaves 0 free to mean that no notice is waiting.
  const uint64_t spin = ++spins_;
  awaitingConfirm_ = spin;
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  TipsPanel* tips = ui.GetPanel<TipsPanel>();
  // Without a notice nobody could confirm, so the spin confirms itself; otherwise the buttons
  // would stay locked and a series would wait forever.
  if (!tips) {
    Confirm(spin);
    return;
  }
  fw::Ref<TurnPanel> self(this);
  // Kind 1 shows coins and kind 2 energy: sector 6 has 0 coins and 3 brawns, so the call passes 2
  // and 3.
  tips->UpdateContext(prize.coins ? 1 : 2, prize.coins ? prize.coins : prize.brawns, [self, spin] {
    if (TurnPanel* panel = self.Get()) panel->Confirm(spin);
  });
}

void TurnPanel::Confirm(uint64_t spin) {
  // Makes a confirmation count once. If spin 4 is waiting, a late callback of spin 3 does nothing,
  // and so does a second callback of spin 4 after the first has set the field to 0.
  if (spin != awaitingConfirm_) return;
  awaitingConfirm_ = 0;
  Drawflag = true;
  UpdateButtons();
  UIManager& ui = UIManager::Instance();
  if (ui.Refresh("MainPanel", ProfileChange::Brawns)) ui.Refresh("MainPanel", ProfileChange::Coins);
}

// The locks are not updated by themselves, so code that changes one of these flags while the panel
// stays open must call this afterwards.
void TurnPanel::UpdateButtons() {
  const bool still = !spinning_ && awaitingConfirm_ == 0;
  const bool spinsOpen = still && !videoPending_ && !seriesRunning_;
  SetInteractable(adDrawBtn, spinsOpen);
  SetInteractable(coinDrawBtn, spinsOpen);
  SetInteractable(closeBtn, still);
}

FW_REGISTER_COMPONENT(TurnPanel, BasePanel) {
  t.Field("turnTable", &TurnPanel::turnTable)
      .Field("adDrawBtn", &TurnPanel::adDrawBtn)
      .Field("coinDrawBtn", &TurnPanel::coinDrawBtn)
      .Field("closeBtn", &TurnPanel::closeBtn)
      .Field("price", &TurnPanel::price)
      .Field("drawPrice", &TurnPanel::drawPrice);
}

}  // namespace fareway
