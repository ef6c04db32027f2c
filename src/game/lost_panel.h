// Shown when the timer runs out or the car leaves the bounds, saying which of the two
// ended the ride. Restart costs one energy point; without energy the free-energy offer
// opens over this panel.
#pragma once

#include <functional>
#include <string>

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/mission_result.h"

namespace fareway {

class LostPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> restartBtn;
  fw::Ref<fw::Button> homeBtn;
  fw::Ref<fw::Text> reasonText;  // why the ride ended

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void Restart();
  void GoHome();

  // "Time ran out." or "You left the city.", in the game's language.
  static std::string ReasonLabel(LossReason why);
};

}  // namespace fareway
