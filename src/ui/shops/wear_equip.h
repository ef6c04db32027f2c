// The outfit in use, on a character figure: one object per outfit (index = outfit
// number), the one named by "CurrentWearNum" shown, the rest hidden. No outfit in
// use (-1, the default) shows none, and so does a stored number beyond the list.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fareway {

class WearEquip : public fw::Component {
 public:
  std::vector<fw::Ref<fw::GameObject>> wears;

  // Shows the stored outfit again (the shop's preview figure, after a use).
  void ShowCurrent();

 protected:
  void Awake() override { ShowCurrent(); }
};

}  // namespace fareway
