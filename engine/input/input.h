// Keyboard, axes and the pointer, as the game reads them each frame. Front ends (the
// window, the headless runner's script) feed the state; EndFrame clears what
// happened "this frame".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace fw {

enum class Key : uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// "R", "LeftShift", "Space", "UpArrow", "Alpha1", "F11"...; nullopt for unknown names.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class Input {
 public:
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return down_[Index(key)]; }
  bool GetKeyUp(Key key) const { return up_[Index(key)]; }
  bool AnyKeyDown() const;

  // "Vertical" (W/S, up/down arrows) and "Horizontal" (D/A, right/left arrows), -1..1,
  // combined with an analog value fed by a gamepad; 0 for unknown axes.
  float GetAxis(std::string_view axis) const;

  Vector2 PointerPosition() const { return pointer_; }  // screen pixels, origin top-left
  bool GetPointerButton() const { return pointerHeld_; }
  bool GetPointerButtonDown() const { return pointerDown_; }
  bool GetPointerButtonUp() const { return pointerUp_; }

  // Feeding.
  void SetKey(Key key, bool down);
  void SetAnalogAxis(std::string_view axis, float value);
  void SetPointer(Vector2 position, bool held);
  void ReleaseAll();
  void EndFrame();

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  float analogVertical_ = 0, analogHorizontal_ = 0;
  Vector2 pointer_{0, 0};
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
};


}  // namespace fw
