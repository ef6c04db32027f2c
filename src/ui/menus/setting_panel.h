// The hub's settings dialog: the global sound switch, the customer-service mail line
// and the way to the quit and log-out dialogs. What it offers follows the host's
// channel configuration; until that answer comes, the resource's state stands.
//
// Each switch is a pair on one spot: the "open" button is the one shown while sound
// is off (pressing it switches sound on), the "close" one while sound is on.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway {

class SettingPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> closeBtn;
  fw::Ref<fw::Button> musicOpenBtn;
  fw::Ref<fw::Button> musicCloseBtn;
  fw::Ref<fw::Button> soundOpenBtn;   // mirror the sound-effect volume; no handler
  fw::Ref<fw::Button> soundCloseBtn;
  fw::Ref<fw::Button> exitBtn;
  fw::Ref<fw::Button> logoutBtn;
  fw::Ref<fw::Text> email;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
};

}  // namespace fareway
