// The hub of the menu scene: coins, energy with its refill clock, and the doors to
// every other menu screen. It runs the profile's timed energy refill every frame it
// is active (also while dialogs lie over it) and initialises the profile on a
// player's very first start. Other screens refresh it after a payment through
// UIManager::GetPanel<MainPanel>() — which makes it hidden where it is not open.
//
// A strip of small tiles at the right holds the doors to screens that arrive one by
// one: each tile shows only once what it opens is there (the panel's resource, or
// for the two scene-based flows their scene), checked when the hub starts, and the
// shown tiles close up into the strip's first places.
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
  // The strip's doors, in the order they take its places.
  fw::Ref<fw::Button> skinShopBtn;        // SkinShopPanel
  fw::Ref<fw::Button> unlockSkinShopBtn;  // UnlockSkinShopPanel
  fw::Ref<fw::Button> shopBtn;            // ShopPanel
  fw::Ref<fw::Button> gunShopBtn;         // GunShopPanel
  fw::Ref<fw::Button> luckyDrawBtn;       // DrawPanel
  fw::Ref<fw::Button> girdBtn;            // GirdPanel
  fw::Ref<fw::Button> sidebarBtn;         // SidebarPanel
  fw::Ref<fw::Button> classicBtn;         // the classic flow: loads its splash, kClassicScene
  fw::Ref<fw::Button> bundlesBtn;         // the content bundles: loads kBundlesScene
  std::chrono::duration<double> timeSpan{0};  // since the last refill, as of the latest frame
  std::string firstValueName = "FirstTestValue";

  // The scenes behind the two flows; their tiles show once these scenes exist.
  static constexpr const char* kClassicScene = "Splash";
  static constexpr const char* kBundlesScene = "BundlesScene";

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
  // Shows the strip's tiles whose screens exist, closed up, and wires their clicks.
  void InitDoors();

  void Update() override { GetBrawn(); }
};

}  // namespace fareway
