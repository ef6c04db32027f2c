#include "engine/core/time.h"

#include "engine/core/world.h"

namespace fw {

float Time::DeltaTime() {
  const TimeState& t = World::Current().GetTime();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return World::Current().GetTime().unscaledDeltaTime; }
float Time::TimeScale() { return World::Current().GetTime().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
double Time::GameTime() { return World::Current().GetTime().time; }
double Time::UnscaledTime() { return World::Current().GetTime().unscaledTime; }
float Time::FixedDeltaTime() { return World::Current().GetTime().fixedDeltaTime; }
int64_t Time::FrameCount() { return World::Current().GetTime().frameCount; }

}  // namespace fw
