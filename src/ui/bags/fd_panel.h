// The lucky bag: one of four pictures (lucky bag, gift box, balloon, shaker) and a
// button to tap quickly. Each tap fills the bar by one of btnMax taps and the bar
// drains by one tap a second; a full bar asks for a rewarded video and closes the
// panel at once, and the video's answer pays a random prize. The close button comes
// after closeBtnTime seconds. The game behind is stopped while the panel is open;
// everything here runs on real time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/base_panel.h"
#include "engine/core/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fareway {

class FDPanel : public BasePanel {
 public:
  std::vector<fw::Ref<fw::GameObject>> FdTypeObj;  // the variant pictures, index = variant
  fw::Ref<fw::Button> closeBtn;
  fw::Ref<fw::Button> openBtn;
  fw::Ref<fw::Text> fdBtnText;
  fw::Ref<fw::Text> fdContext;
  fw::Ref<fw::Slider> fdSlider;
  float btnNum = 0;
  int32_t btnMax = 5;
  int32_t closeBtnTime = 5;
  int32_t fdIndex = 0;

  FDPanel() { hideOnRealTime = true; }

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ShowItem(int index);
  void onBtn();
  void onDele();
  // Each show is a new offer.
  int OfferNumber() const { return offerNumber_; }

 protected:
  void OnDestroy() override;

 private:
  fw::Coroutine ReduceProgress();
  bool videoAsked_ = false;  // taps after the bar was full are ignored
  int offerNumber_ = 0;
};

}  // namespace fareway
