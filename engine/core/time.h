// The game clock. Game time advances by the frame delta times the time scale;
// unscaled (real) time by the frame delta alone. Physics and FixedUpdate run on
// fixed steps of game time, so a time scale of 0 stops them.
#pragma once

#include <cstdint>

namespace fw {

struct TimeState {
  double time = 0;           // game time since launch
  double unscaledTime = 0;   // real time since launch
  double fixedTime = 0;      // game time of the last fixed step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  int64_t frameCount = 0;    // frames begun since launch
  bool inFixedStep = false;
};

class Time {
 public:
  // In FixedUpdate, DeltaTime is the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double GameTime();
  static double UnscaledTime();
  static float FixedDeltaTime();
  static int64_t FrameCount();
};

}  // namespace fw
