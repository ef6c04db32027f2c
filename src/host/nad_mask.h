// A mask over the screen that the host addresses with abMask. It starts hidden and
// every call hides it: no value from the host shows it yet.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fareway {

class NADMask : public fw::Component {
 public:
  fw::Ref<fw::GameObject> View;

  void Show(const std::string& val);

 protected:
  void Start() override;
};

}  // namespace fareway
