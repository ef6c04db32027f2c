// The animation state of a figure (a passenger, a jogger): which of its clips plays
// and how far a cross-fade to it has come. Headless runs only keep the state; for
// the window it poses the figure's limbs — legs and arms swing while walking, the
// body breathes while idle.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace fareway {

class FigureAnimation : public fw::Component {
 public:
  std::vector<std::string> clips{"walk", "idle1"};
  std::string clip = "idle1";  // the clip playing (or being faded to)
  float fadeLength = 0.3f;     // seconds of a cross-fade
  float stride = 2.2f;         // steps per second while walking
  fw::Ref<fw::Transform> body, legL, legR, armL, armR;

  // Fades to clip over fadeLength; the clip already playing goes on undisturbed.
  // A clip the figure does not have is refused with an error line.
  void CrossFade(const std::string& name);
  bool IsPlaying(const std::string& name) const { return clip == name; }
  float Weight() const { return weight_; }  // 0..1, how far the fade to clip has come
  int Fades() const { return fades_; }       // cross-fades begun, for tests

 protected:
  void Start() override;
  void Update() override;

 private:
  float weight_ = 1;
  float phase_ = 0;
  float walkShare_ = 0;  // 0 idle pose, 1 walking pose
  float bodyRest_ = 0;
  int fades_ = 0;
};

}  // namespace fareway
