// The hub of the menu scene: coins, energy with its refill clock, and the doors to
// every other menu screen. It runs the profile's timed energy refill every frame and
// initialises the profile on a player's very first start.
#pragma once

#include <chrono>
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
  fw::Ref<fw::Text> brawnsTime;
  fw::Ref<fw::Button> playOneBtn;
  fw::Ref<fw::Button> privacyBtn;
  fw::Ref<fw::Button> moveBtn;
  fw::Ref<fw::Button> settingBtn;
  fw::Ref<fw::Button> coinsBtn;
  fw::Ref<fw::Button> brawnBtn;
  fw::Ref<fw::Button> signBtn;
  fw::Ref<fw::Button> turnBtn;
  fw::Ref<fw::Button> packBtn;
  fw::Ref<fw::Image> bgImg;
  std::chrono::duration<double> timeSpan{0};
  std::string firstValueName = "FirstTestValue";

  void ShowPanel() override;
  void Init() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ChangeCoins();
  void ChangeBrawn();
  void GetBrawn();

 protected:
  void Update() override { GetBrawn(); }
};

}  // namespace fareway
