// The menu scene's controller: the hub, the new-player pack for a new player, and
// half a second later the menu's operation slot offered to the host.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace fareway {

class MenuScene : public fw::Component {
 public:
  std::string SavePackGetState = "DrevanPackGetState";
  void ShowAd();

 protected:
  void Start() override;
};

}  // namespace fareway
