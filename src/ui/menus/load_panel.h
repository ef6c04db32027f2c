// Shown by every loading scene: the host's custom picture (or the panel's own)
// behind a staged bar; when the bar is full the loading scene's continuation runs.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fareway {

class LoadPanel : public BasePanel {
 public:
  fw::Ref<fw::Slider> slider;
  fw::Ref<fw::Image> bgImg;
  fw::Ref<fw::Image> fillImg;
  fw::Ref<fw::Text> loadText;
  float loadSpeed = 1.0f;

  void ShowPanel() override;
  void Init() override {}
  void GoMain(std::function<void()> next);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const fw::Sprite> ownPicture_;  // what the resource shows without a custom one
};

}  // namespace fareway
