// Free energy: 10 energy for one rewarded video, on top of what the player has (no
// cap). Opened wherever energy runs short. Paid by the video's answer alone.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class BrawnPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> noBtn;
  fw::Ref<fw::Button> freeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  static void GetBrawn();
};

}  // namespace fareway
