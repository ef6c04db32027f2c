// The window's keys as the engine names them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/desktop/key_map.h"

namespace fw {
namespace {

// Runs a table of SDL keycodes through KeyFromSdl and compares each with the engine key expected
// for it. Several keycodes may share one key, as Return and keypad Enter do, while Caps Lock and
// keypad 5 must come out as Key::None.
TEST(KeyMap, SdlKeysGetTheEngineNames) {
  const std::pair<SDL_Keycode, Key> cases[] = {
      {SDLK_a, Key::A},           {SDLK_r, Key::R},          {SDLK_z, Key::Z},
      {SDLK_0, Key::Alpha0},      {SDLK_9, Key::Alpha9},     {SDLK_F1, Key::F1},
      {SDLK_F11, Key::F11},       {SDLK_SPACE, Key::Space},  {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
      {SDLK_UP, Key::UpArrow},    {SDLK_LEFT, Key::LeftArrow}, {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_RALT, Key::RightAlt}, {SDLK_CAPSLOCK, Key::None}, {SDLK_KP_5, Key::None},
  };
  for (const auto& [sdl, key] : cases) EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
}

}  // namespace
}  // namespace fw
