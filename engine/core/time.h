// The game clock. Game time advances by the frame delta times the time scale;
// unscaled (real) time by the frame delta alone. Physics and FixedUpdate run on
// fixed steps of game time, so a time scale of 0 stops them.
#pragma once

#include <cassert>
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

// The current world's clock (read inline: behaviours ask for it every frame).
class Time {
 public:
  // In FixedUpdate, DeltaTime is the fixed step.
  static float DeltaTime() { return Now().inFixedStep ? Now().fixedDeltaTime : Now().deltaTime; }
  static float UnscaledDeltaTime() { return Now().unscaledDeltaTime; }
  static float TimeScale() { return Now().timeScale; }
  static void SetTimeScale(float scale);
  static double GameTime() { return Now().time; }
  static double UnscaledTime() { return Now().unscaledTime; }
  static float FixedDeltaTime() { return Now().fixedDeltaTime; }
  static int64_t FrameCount() { return Now().frameCount; }

 private:
  friend class World;
  static const TimeState& Now() {
    assert(current_ && "no runtime is running");
    return *current_;
  }
  static inline const TimeState* current_ = nullptr;  // set while a world is current
};

}  // namespace fw
