// A way to another scene for resources that bring no code of their own (a content
// bundle's scene): a button's onClick calls SceneDoor.Open, which loads `scene`.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace fareway {

class SceneDoor : public fw::Component {
 public:
  std::string scene = "LoadHomeScene";
  void Open();
};

}  // namespace fareway
