// The classic flow's episode list ("EpisodeSelection"): the buttons under
// `_Episode_Container`, the first "UnlockedEpisodes" of them usable. Every episode
// is played in the one ride scene "Episode1"; "CurrentEpisode" says which it is.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace fareway {

class LevelSelectionManager : public fw::Component {
 public:
  fw::Ref<fw::GameObject> _Loading;
  fw::Ref<fw::GameObject> _Episode_Container;

  void Set_Episodes_Interactable();
  void Load_Episode_Clicked(std::string Episode_Name);
  void Back();

  // The episode a button name selects among `count` buttons: its trailing number
  // when that lies in 1..count; otherwise the last n in 1..count-1 whose digits the
  // name contains, or `previous` when there is none.
  static int EpisodeNumber(const std::string& name, int count, int previous);

 protected:
  void Start() override;

 private:
  int EpisodeCount() const;
};

}  // namespace fareway
