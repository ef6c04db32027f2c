// The classic flow's menu ("Menu"): into the garage, or back to the game's hub.
// Leaving puts the hub's own volume back, so the flow's sound switch never mutes
// the rest of the game.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace fareway {

class MenuManager : public fw::Component {
 public:
  fw::Ref<fw::GameObject> _Loading;

  void Play_Button();
  void Game_Quit();
};

}  // namespace fareway
