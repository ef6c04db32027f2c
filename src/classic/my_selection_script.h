// A lighter vehicle selector than the garage: it steps through the list without
// checking ownership, shows the price on request, and hands the shown vehicle on
// to the episode list.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway {

class MySelectionScript : public fw::Component {
 public:
  fw::Ref<fw::Text> AutoPrice;
  int index = 0;
  fw::Ref<fw::GameObject> Container;
  fw::Ref<fw::Button> _Next;
  fw::Ref<fw::GameObject> _Buy;
  fw::Ref<fw::GameObject> _Loading;

  void NextButton();
  void PreviousButton();
  // The shown vehicle's price; an owned one makes Next usable (never the reverse).
  void Buy_Or_NotBough();
  void Next();

 protected:
  void Start() override;

 private:
  void Step(int by);
};

}  // namespace fareway
