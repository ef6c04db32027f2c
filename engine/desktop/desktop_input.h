// The window's input into the engine: mouse and touch as the one pointer (in
// drawable pixels, so high-DPI screens hit what they show), keys by name, and a
// gamepad's stick and triggers as the "Horizontal" and "Vertical" axes (its
// buttons as keys). That is all the window does with them: the game reads
// fw::Input, the same as under the headless runner's script. The host overlays
// see everything first; what they take the game never sees. F11 and Alt+Enter
// switch fullscreen.
#pragma once

#include <map>

#include "engine/core/math.h"
#include "engine/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace fw {

class DesktopWindow;
class HostOverlay;

class DesktopInput {
 public:
  DesktopInput();
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // One SDL event; the overlay may be null.
  void Handle(const SDL_Event& event, DesktopWindow& window, Input& input, HostOverlay* overlay);
  // Lets go of every key and stick (the window lost focus: no key stays stuck).
  void ReleaseKeys(Input& input);
  size_t Gamepads() const { return pads_.size(); }

 private:
  void Pointer(Vector2 p, int change, Input& input, HostOverlay* overlay);  // change: -1 up, 0 move, 1 down
  void UpdateSticks(Input& input);

  std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
  bool padsStarted_ = false;
  bool overlayHasPointer_ = false;  // the press began on the overlay: so does its release
  bool held_ = false;
  long long finger_ = -1;           // the finger acting as the pointer
};

}  // namespace fw
