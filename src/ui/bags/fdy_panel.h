// The bag rain offer: an intro card with a bag to tap or a start button, then the
// rain (RainAnime on FDYForm). Catching btnMax bags asks for a rewarded video and
// closes the panel at once; the video's answer pays a random prize. When the rain's
// time is up the panel closes without a prize. The close button comes after
// closeBtnTime seconds. The game behind is stopped while the panel is open;
// everything here runs on real time.
#pragma once

#include <cstdint>
#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "ui/bags/rain_anime.h"

namespace fareway {

class FDYPanel : public BasePanel {
 public:
  fw::Ref<RainAnime> rainAnime;
  fw::Ref<fw::GameObject> fdItem;
  fw::Ref<fw::Button> closeBtn;
  fw::Ref<fw::Button> openBtn;
  fw::Ref<fw::Button> formBtn;
  fw::Ref<fw::GameObject> OpenForm;
  fw::Ref<fw::GameObject> FDYForm;
  int32_t btnNum = 0;
  int32_t btnMax = 5;
  int32_t closeBtnTime = 5;

  FDYPanel() { hideOnRealTime = true; }

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void ShowItem();
  void OnBtnClick();  // a bag caught
  void onDele();

 protected:
  void OnDestroy() override;

 private:
  void StartRain();
  bool videoAsked_ = false;  // bags caught after the video was asked for are ignored
};

}  // namespace fareway
