#include "engine/core/time.h"

#include "engine/core/runtime.h"

namespace fw {

float Time::DeltaTime() {
  const TimeState& t = Runtime::Current().GetTime();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Runtime::Current().GetTime().unscaledDeltaTime; }
float Time::TimeScale() { return Runtime::Current().GetTime().timeScale; }
void Time::SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }
double Time::GameTime() { return Runtime::Current().GetTime().time; }
double Time::UnscaledTime() { return Runtime::Current().GetTime().unscaledTime; }
float Time::FixedDeltaTime() { return Runtime::Current().GetTime().fixedDeltaTime; }
int64_t Time::FrameCount() { return Runtime::Current().GetTime().frameCount; }

}  // namespace fw
