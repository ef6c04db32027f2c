// The first screen after launch: the host's custom picture (or black) behind a
// staged bar; when the bar is full the menu scene opens.
#pragma once

#include "core/base_panel.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fareway {

class StartPanel : public BasePanel {
 public:
  fw::Ref<fw::Slider> slider;
  fw::Ref<fw::Image> bgImg;
  fw::Ref<fw::Image> fillImg;
  fw::Ref<fw::Text> loadText;
  float loadSpeed = 1.0f;

  void ShowPanel() override;
  void Init() override;
  void GoMain();
};

}  // namespace fareway
