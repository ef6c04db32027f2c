/*
 * Turns SDL events into the engine's pointer, keys and axes. Handle sorts each event: mouse and
 * finger go through Pointer, which decides between overlay and game, keys and pad buttons become
 * engine keys, and any stick movement makes UpdateSticks read all open pads again. A press fixes
 * who gets the release, so overlayHasPointer_ and held_ carry over from one event to the next.
 */
#include "engine/desktop/desktop_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/desktop/desktop_window.h"
#include "engine/desktop/host_overlay.h"
#include "engine/desktop/key_map.h"

namespace fw {

namespace {

constexpr float kDeadZone = 0.18f;

// Past the dead zone the rest is stretched to the full range, so the value grows from 0 without a
// jump: a raw 16384 is about 0.5 and gives (0.5 - 0.18) / 0.82, about 0.39. The clamp is for
// -32768, which would fall just below -1.
float StickValue(Sint16 raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::abs(v) < kDeadZone) return 0;
  return (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
}

// Buttons without a key give Key::None, which Handle drops.
Key PadButtonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::Return;
    case SDL_CONTROLLER_BUTTON_X: return Key::Space;  // the brake, as on the keyboard
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RightArrow;
    default: return Key::None;
  }
}

}  // namespace

DesktopInput::DesktopInput() {
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is not a finger
}

// Pads are closed while their subsystem is still up. SDL as a whole quits only when no subsystem
// is in use, so a window that is still open keeps its video.
DesktopInput::~DesktopInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// A stick that is still held counts again at its next axis event, when UpdateSticks rereads it.
void DesktopInput::ReleaseKeys(Input& input) {
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) input.SetKey(static_cast<Key>(k), false);
  input.SetAnalogAxis("Horizontal", 0);
  input.SetAnalogAxis("Vertical", 0);
}

void DesktopInput::Pointer(Vector2 p, int change, Input& input, HostOverlay* overlay) {
  if (change > 0) {
    overlayHasPointer_ = overlay && overlay->PointerDown(p);
    if (overlayHasPointer_) return;
    held_ = true;
  } else if (change < 0) {
    if (overlayHasPointer_) {
      overlayHasPointer_ = false;
      if (overlay) overlay->PointerUp(p);
      return;
    }
    // A modal overlay appeared after the game got the press. The game still needs the release, but
    // at its last known position, not where the overlay was touched.
    if (overlay && overlay->IsModal()) {
      held_ = false;
      input.SetPointer(input.PointerPosition(), false);
      return;
    }
    held_ = false;
  } else {
    // PointerMove is asked first so the overlay follows a drag even when it does not claim the
    // move; a drag begun on it stays hidden from the game.
    if (overlay && (overlay->PointerMove(p) || overlayHasPointer_)) return;
  }
  input.SetPointer(p, held_);
}

// Starts from zero and keeps the strongest deflection of all pads, so an idle pad does not cancel
// one in use. SDL's y axis points down, hence the minus. Gas 1 with brake 0.25 gives 0.75, which
// beats a stick at 0.5.
void DesktopInput::UpdateSticks(Input& input) {
  float steer = 0, vertical = 0;
  for (auto& [id, pad] : pads_) {
    const float x = StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    const float y = -StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    const float gas = std::max(0.0f, StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    const float brake = std::max(0.0f, StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    const float pedals = gas - brake;
    const float v = std::abs(pedals) > std::abs(y) ? pedals : y;
    if (std::abs(x) > std::abs(steer)) steer = x;
    if (std::abs(v) > std::abs(vertical)) vertical = v;
  }
  input.SetAnalogAxis("Horizontal", steer);
  input.SetAnalogAxis("Vertical", vertical);
}

void DesktopInput::Handle(const SDL_Event& e, DesktopWindow& window, Input& input, HostOverlay* overlay) {
  const Vector2 scale = window.PixelsPerPoint();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes from touches are dropped, as the finger events below already
      // cover them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // SDL reports window points: at a scale of 2, point (100, 50) is pixel (200, 100).
      Pointer(Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * scale,
              e.type == SDL_MOUSEBUTTONDOWN ? 1 : -1, input, overlay);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Pointer(Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * scale, 0, input, overlay);
      break;
    case SDL_MOUSEWHEEL:
      if (overlay) overlay->Wheel(static_cast<float>(e.wheel.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the pointer until it lifts; others are ignored.
      if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = static_cast<long long>(e.tfinger.fingerId);
      if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
      // Finger positions run from 0 to 1 across the window, so they are multiplied by its size in
      // pixels, not by the scale.
      const Vector2 p = Vector2(e.tfinger.x, e.tfinger.y) * window.DrawableSize();
      const int change = e.type == SDL_FINGERDOWN ? 1 : e.type == SDL_FINGERUP ? -1 : 0;
      if (change < 0) finger_ = -1;
      Pointer(p, change, input, overlay);
      break;
    }
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      const SDL_Keycode sym = e.key.keysym.sym;
      // Checked before the overlay and the game, so neither sees this press.
      if (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
        window.ToggleFullscreen();
        break;
      }
      const Key key = KeyFromSdl(sym);
      if (key == Key::None) break;
      if (overlay && overlay->KeyDown(key)) break;
      input.SetKey(key, true);
      break;
    }
    case SDL_KEYUP: {
      const Key key = KeyFromSdl(e.key.keysym.sym);
      // Releases skip the overlay: a key pressed before the overlay began taking keys would
      // otherwise stay down in the game.
      if (key != Key::None) input.SetKey(key, false);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here which is a device index, but on removal it is the instance id, so pads_ is keyed by
      // the latter. SDL counts opens, so closing a pad already in the map only undoes this extra
      // one.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.count(id)) SDL_GameControllerClose(pad);
        else pads_[id] = pad;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // Without this, the last deflection of the removed pad would stay on the axes.
        UpdateSticks(input);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      UpdateSticks(input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const Key key = PadButtonKey(e.cbutton.button);
      if (key == Key::None) break;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // As with the keyboard, the overlay may take a press but the release still reaches the game.
      if (down && overlay && overlay->KeyDown(key)) break;
      input.SetKey(key, down);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseKeys(input);
      break;
    default:
      break;
  }
}

}  // namespace fw
