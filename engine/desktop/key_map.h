// SDL's keys as the engine names them. Letters and digits go by the key's label
// (the layout's own R is the R key); the rest by SDL's key code.
#pragma once

#include <cstdint>

#include "engine/input/input.h"

namespace fw {

// Key::None for keys the engine does not name.
Key KeyFromSdl(int32_t sdlKeycode);

}  // namespace fw
