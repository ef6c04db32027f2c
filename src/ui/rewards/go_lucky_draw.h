// The lucky draw's board: a highlight frame that runs over the eight prize boxes and
// stops on the prize drawn, by the weights 30-30-26-10-1-1-1-1 (percent). It sits on
// the DrawPanel and reaches the panel through the panel manager.
//
// One draw at a time: a press while the highlight runs does nothing, and touches
// no chance. The next run starts from the box where the last one stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace fareway {

class goLuckyDraw : public fw::Component {
 public:
  fw::Ref<fw::Image> transparentBox;     // the highlight frame
  std::vector<fw::Ref<fw::Transform>> boxList;  // the prize boxes, index = prize id
  fw::Ref<fw::Transform> chooseBox;      // the box of the prize drawn
  bool isRotate = false;                 // a run is going
  int32_t index = 0;                     // where the last run stopped
  int32_t num = 0;                       // the chances, as last read
  std::string drawCountPPName = "ZorvikLotteryDrawCount";
  std::vector<int32_t> AA;               // the prize weights

  void StartLuckyDraw();
  // The prize weights in prize order, from "30-30-26-10-1-1-1-1".
  static std::vector<int32_t> Weights();
  // r uniform in 1..total, then PickByWeight.
  static int RandomNum(const std::vector<int32_t>& rate, int total);
  // The first index whose running sum of weights exceeds r; 0 when none does.
  static int PickByWeight(const std::vector<int32_t>& rate, int r);
  fw::Coroutine Move(int _index);

  // A run cut off by its panel going (its timed sequence ended with the panel's
  // object): the prize whose chance was spent is paid now, through the profile.
  void PayCutRun(const std::vector<std::shared_ptr<const fw::Sprite>>& pictures);

 protected:
  void Awake() override;

 private:
  // Slides the highlight onto the box (a little below its centre) in one step's time.
  void MoveTo(const fw::Transform* box);

  int drawn_ = -1;  // the prize of the run going, until it is paid
};

}  // namespace fareway
