// The prize wheel: eight sectors of coins or energy. A spin costs drawPrice coins;
// one rewarded video buys a series of five spins, each started once the player has
// confirmed the reward notice of the one before. Sector k comes to rest at
// 45 x (k - 1) degrees of the wheel's rotation, under the pointer at the top.
//
// While a spin turns and its notice waits, no button can be pressed; while the
// video is asked for, and between the spins of a series, the two spin buttons stay
// locked but the close button works (a host that never answers traps no one).
#pragma once

#include <cstdint>
#include <functional>

#include "core/base_panel.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway {

class TurnPanel : public BasePanel {
 public:
  fw::Ref<fw::GameObject> turnTable;
  fw::Ref<fw::Button> adDrawBtn;
  fw::Ref<fw::Button> coinDrawBtn;
  fw::Ref<fw::Button> closeBtn;
  fw::Ref<fw::Text> price;
  int32_t drawPrice = 500;
  fw::Sequence sequence;
  int32_t dwId = 1;
  bool Drawflag = false;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void PlayTurn();
  void AdPlayTurn();
  void PlayDraw();
  fw::Coroutine PlayFiveDraw();
  void OnTurnUpdate();
  void OnTurnFinished();

  // The turn of -A degrees that brings a wheel at z0 to rest on sector dwId after
  // `turns` extra turns: A = 360 turns + 360 - 45 (dwId - 1) + z0.
  static float TurnDegrees(int turns, int dwId, float z0);

 private:
  // The prize is confirmed: by the notice's button, or by the notice going away
  // without it (a newer notice took its follow-up).
  void Confirm(uint64_t spin);
  // Every button's interactable state from where the wheel is.
  void UpdateButtons();

  bool spinning_ = false;         // a spin turns; its prize is not paid yet
  uint64_t spins_ = 0;            // spins made, to tell one notice from the next
  uint64_t awaitingConfirm_ = 0;  // the spin whose notice waits, 0: none
  bool videoPending_ = false;
  bool closing_ = false;
  bool seriesRunning_ = false;
  int seriesLeft_ = 0;
};

}  // namespace fareway
