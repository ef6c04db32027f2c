// The classic flow's result scene ("GameOver"): what the ride recorded in
// "GameOver" ("MissionCompleted" or "Crashed"), the fares, and the way on. Winning
// the newest unlocked episode unlocks the next, up to episode 20.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway {

class GameOver : public fw::Component {
 public:
  fw::Ref<fw::GameObject> Loading;
  fw::Ref<fw::Button> Next;
  fw::Ref<fw::Text> _Total_Earning;
  fw::Ref<fw::Text> Earning;
  fw::Ref<fw::GameObject> _Episode_Completed;
  fw::Ref<fw::GameObject> _Episode_Failed;
  fw::Ref<fw::Text> _Episode_Title;  // "Episode N"

  static constexpr int kLastEpisode = 20;

  void Menu();
  void Restart();
  void _Next_Episode();

 protected:
  void Start() override;
};

}  // namespace fareway
