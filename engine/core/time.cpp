/*
 * Passes a new time scale on to the current world.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace fw {

void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }

}  // namespace fw
