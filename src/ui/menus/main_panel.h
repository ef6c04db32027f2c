// The hub of the menu scene: coins, energy with its refill clock, and the doors to
// every other menu screen. It runs the profile's timed energy refill every frame it
// is active (also while dialogs lie over it) and initialises the profile on a
// player's very first start. Other screens refresh it after a payment through
// UIManager::GetPanel<MainPanel>() — which makes it hidden where it is not open.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fareway {

class MainPanel : public BasePanel {
 public:
  fw::Ref<fw::Text> coins;
  fw::Ref<fw::Text> brawns;
  fw::Ref<fw::Text> brawnsTime;  // the clock since the last refill, shown below capacity
  fw::Ref<fw::Button> playOneBtn;
  fw::Ref<fw::Button> privacyBtn;  // shown where the channel allows it
  fw::Ref<fw::Button> moveBtn;     // more games; shown where the channel allows it
  fw::Ref<fw::Button> settingBtn;
  fw::Ref<fw::Button> coinsBtn;
  fw::Ref<fw::Button> brawnBtn;
  fw::Ref<fw::Button> signBtn;
  fw::Ref<fw::Button> turnBtn;
  fw::Ref<fw::Button> packBtn;
  fw::Ref<fw::Image> bgImg;
  std::chrono::duration<double> timeSpan{0};  // since the last refill, as of the latest frame
  std::string firstValueName = "FirstTestValue";

  // No entrance animation: the host's picture fades in instead.
  void ShowPanel() override;
  void Init() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ChangeCoins();
  void ChangeBrawn();
  void OnProfileChanged(ProfileChange change) override;
  // The per-frame refill step.
  void GetBrawn();

 protected:
  void Update() override { GetBrawn(); }
};

}  // namespace fareway
