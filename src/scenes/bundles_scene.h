// The content-bundle loader's scene, reached from the hub's bundles tile: the hub
// goes and the loader's screen (BundlesPanel) comes, which loads the bundles the
// host names and then opens the scene they bring.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class BundlesScene : public fw::Component {
 public:
  static constexpr const char* kName = "BundlesScene";

 protected:
  void Start() override;
};

}  // namespace fareway
