// The mission brief, typed onto a 3D sign one character at a time (a tick per
// character) starting a second after the scene starts. Level scenes named in its table
// get their own brief; any other scene keeps the one it sets. With several targets the
// brief names each in turn until it reaches the last. The stored "Vehicle" (1-4)
// shows one of four alternative car models.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/text_3d.h"

namespace fareway {

class followhorse : public fw::Component {
 public:
  std::string brief;
  fw::Ref<fw::Text3D> breff;
  std::shared_ptr<const fw::AudioClip> adio;  // the typing tick, on this object's audio source
  int count = -1;                             // the last character typed
  std::vector<fw::Ref<fw::GameObject>> targetsArray;
  int index = 0;
  fw::Ref<fw::Transform> target;
  std::vector<fw::Ref<fw::GameObject>> Bikes;  // four alternative vehicle models

  void printBrief();  // one typing step

 protected:
  void Start() override;
  void Update() override;

 private:
  void BeginTyping();
};

}  // namespace fareway
