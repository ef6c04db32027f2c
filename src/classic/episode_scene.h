// The classic flow's ride ("Episode1", every episode): the game's own city, stops
// and timer, driving the car chosen in the flow's garage ("Auto"). The ride's
// outcome goes to the store ("GameOver": "MissionCompleted" or "Crashed") and the
// result scene opens; the game's result panels, with their energy and level
// count, stay out of it. The in-game panel's pause button opens this scene's own
// pause menu: resume, restart (free) or back to the flow's menu.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace fareway {

class EpisodeScene : public fw::Component {
 public:
  fw::Ref<fw::GameObject> Loading;
  fw::Ref<fw::GameObject> pauseMenu;
  fw::Ref<fw::Text> episodeText;  // "Episode N"

  void Pause();
  void Resume();
  void Restart();
  void Menu();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Finish(bool won);
  void Leave(const char* scene);
  bool Paused() const;
  static bool EscapePressed();

  float foundScale_ = 1;  // the game clock's scale when the pause came
  // One press of Escape either pauses or resumes, whichever of the keyboard driver
  // and this scene sees it first in the frame.
  int64_t pausedFrame_ = -1;
  int64_t escapeResumedFrame_ = -1;
};

}  // namespace fareway
