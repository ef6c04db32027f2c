// The classic flow's garage ("Garage"): the vehicles of `_Container` one at a
// time, bought with the ride earnings ("TotalEarning"). The first vehicle is the
// player's from the start; on the first visit every other one is priced at 1000.
// A vehicle is owned when the store holds 1 under its name followed by its index
// ("AutoMobile00"), and its price under "Cost" and its name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway {

class Garage_Manager : public fw::Component {
 public:
  fw::Ref<fw::GameObject> _Loading;
  int index = 0;  // the vehicle on show
  fw::Ref<fw::GameObject> _Buy;
  fw::Ref<fw::Button> _Next;
  fw::Ref<fw::Text> _TotalEarning;
  fw::Ref<fw::Text> _Curent_Auto_Price;
  fw::Ref<fw::GameObject> _Container;

  static constexpr int kFirstPrice = 1000;
  static constexpr int kWatchReward = 500;

  void Bought_Or_Not_Check();
  void N();
  void P();
  void _Buy_Auto();
  // A reward of 500 straight away: this garage shows no video for it.
  void WatchThis();
  void Back();
  void Next();

 protected:
  void Start() override;

 private:
  void ShowTotal();
  void Step(int by);
};

}  // namespace fareway
