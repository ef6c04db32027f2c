// The driven car's sound: an engine hum made of three loops recorded at rising
// pitches, cross-faded by the car's speed so the pitch climbs as it goes faster; a
// tyre squeal while it slides sideways or corners hard; and a thump when it hits
// something, louder the harder the hit (a sudden change of its velocity that neither
// the brakes nor a stop's hold explain). Volumes follow the game's sound setting.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fw {
class AudioSource;
class Vehicle;
}  // namespace fw

namespace fareway {

class CarSounds : public fw::Component {
 public:
  float topSpeed = 25;        // m/s where the highest loop has all the volume
  float squealSlip = 3.5f;       // m/s of sideways slide for a squeal
  float squealCornering = 10.5f;  // m/s² of cornering (speed x turn rate), about a g, for one too
  float thumpChange = 2.5f;   // m/s of sudden velocity change for a thump

  // The share of each engine loop (low, middle, high) at `speed` m/s, summing to 1.
  static std::array<float, 3> EngineMix(float speed, float topSpeed);

 protected:
  void Start() override;
  void Update() override;

 private:
  fw::AudioSource* Voice(const char* clip, bool loop);  // a child source for the clip
  static void Sound(const fw::Ref<fw::AudioSource>& voice, float volume);  // once, at volume x the setting

  fw::Ref<fw::Vehicle> car_;  // looked up once, not with a search of the scene each frame
  std::array<fw::Ref<fw::AudioSource>, 3> engine_;
  fw::Ref<fw::AudioSource> squeal_;
  fw::Ref<fw::AudioSource> thump_;
  fw::Vector3 lastVelocity_{0, 0, 0};
  bool hadVelocity_ = false;
  float squealWait_ = 0;  // seconds before another squeal may start
  float thumpWait_ = 0;
};

}  // namespace fareway
