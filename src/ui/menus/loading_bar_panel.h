// What the start and loading panels share: a full-screen picture behind a staged
// progress bar. The bar does not measure any loading: 0.2 s of real time, then the
// fill fades in and the bar moves to 0.6 and to 1.0 over loadSpeed seconds each, on
// the game clock.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/core/coroutine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fareway {

class LoadingBarPanel : public BasePanel {
 public:
  fw::Ref<fw::Slider> slider;
  fw::Ref<fw::Image> bgImg;
  fw::Ref<fw::Image> fillImg;
  fw::Ref<fw::Text> loadText;
  float loadSpeed = 1.0f;

 protected:
  // Value 0 and hidden, fill and label transparent, the picture black.
  void ResetBar();
  // Runs the bar at the speed the panel has now; done when it is full.
  void RunBar(std::function<void()> done);

 private:
  fw::Coroutine Bar(std::function<void()> done);
};

}  // namespace fareway
