// The bag rain: for `time` seconds a bag every createSpeed seconds falls across the
// screen (diagonally from italicPostions, or straight down from downPostions), and
// the seconds left count down in timeText. A caught bag tells the panel; when the
// time is up the panel closes. The bags sit on the shared canvas above the panel;
// they hold their panel by a weak handle, and ClearBtn (run on every hide of the
// panel and when this goes) takes every one of them away.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace fareway {

class FDYPanel;

class RainAnime : public fw::Component {
 public:
  std::vector<fw::Ref<fw::Transform>> downPostions;
  std::vector<fw::Ref<fw::Transform>> italicPostions;
  fw::Ref<fw::Text> timeText;
  float minDownSpeed = 1.0f;
  float maxDownSpeed = 4.0f;
  float createSpeed = 0.4f;
  int32_t time = 20;
  int32_t index = 0;
  fw::Vector3 DownLine{0, 0, 0};
  float DidLine = 1400.0f;
  bool DownType = true;
  std::vector<fw::Ref<fw::GameObject>> buttons;

  // Spawns one bag; null when it cannot be made.
  fw::GameObject* InitBtn();
  void DieBtn(fw::GameObject* obj);
  void ClearBtn();
  // No more bags and no more counting (the panel is closing).
  void StopRain();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  fw::Coroutine BtnRain();
  fw::Coroutine BtnDownRain();
  fw::Coroutine TimeDown();
  float FallTime() const;
  // Spawns a bag and sends it on its fall; false when no bag could be made.
  bool DropBag(bool straight);

  fw::Ref<FDYPanel> panel_;
  bool stopped_ = false;
};

}  // namespace fareway
