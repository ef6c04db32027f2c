// The next level for one rewarded video; opened by a locked level (and the skin
// unlock shop). Confirming always unlocks the next level. Paid by the video's answer
// alone.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class UnlockPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> unLockBtn;
  fw::Ref<fw::Button> closeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  static void UnLockLevel();
};

}  // namespace fareway
