// Free coins: 2000 coins for one rewarded video. Opened wherever coins run short.
// The reward is paid by the video's answer alone (profile and panel manager), so it
// is paid once even when the player has closed the panel by then.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class GetCoinsPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> noBtn;
  fw::Ref<fw::Button> freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  // Asks the host for the video; a second ask before the answer replaces the first.
  static void GetCoins();
};

}  // namespace fareway
