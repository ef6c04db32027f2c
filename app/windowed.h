// The game in a window: drawn every frame, with sound, mouse, touch, keyboard and
// gamepad, and the built-in host's screens (rewarded video, toasts, privacy policy,
// vibration) over it. With a script the scenario runner drives the frames (each
// one drawn, `screenshot FILE` saves one); without one the player does.
#pragma once

#include <optional>

#include "engine/desktop/desktop_window.h"

#include "automation/event_stream.h"
#include "session/game_session.h"
#include "automation/script.h"

namespace fareway {

struct WindowedOptions {
  fw::WindowOptions window;  // its size in points (--window WxH)
  bool seedGiven = false;    // without --seed the window's game draws a seed from the clock
};

// The exit code, or nothing when no window can be had (no display, no OpenGL 3.3):
// one line on stderr says why and `session` is left for the caller to play headless.
std::optional<int> RunWindowed(SessionOptions& session, const ParsedScript* script, EventStream& events,
                               const WindowedOptions& windowed = {});

}  // namespace fareway
