/*
 * Turns the key, axis and pointer states fed in into held states plus down and up marks. SetKey
 * and SetPointer compare each new state with the held one and raise a mark only on a change; the
 * marks pile up until EndFrame clears them, so EndFrame has to run after the frame's readers.
 * GetAxis stores nothing and works from the held keys and the last analog values.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace fw {

namespace {
// Indexed by the Key value, so the order must follow the enum; a name left off the end would
// compile and become an empty string.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  // Starts at 1, so "None" counts as an unknown name.
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

bool Input::AnyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

float Input::GetAxis(std::string_view axis) const {
  auto digital = [this](Key plus1, Key plus2, Key minus1, Key minus2) {
    return static_cast<float>((GetKey(plus1) || GetKey(plus2)) - (GetKey(minus1) || GetKey(minus2)));
  };
  float keys, analog;
  if (axis == "Vertical") {
    keys = digital(Key::W, Key::UpArrow, Key::S, Key::DownArrow);
    analog = analogVertical_;
  } else if (axis == "Horizontal") {
    keys = digital(Key::D, Key::RightArrow, Key::A, Key::LeftArrow);
    analog = analogHorizontal_;
  } else {
    return 0;
  }
  // The stronger side wins and a tie goes to the keys: W with the stick at -0.5 gives 1, while W
  // and S together cancel to 0 and let -0.5 through.
  return std::abs(analog) > std::abs(keys) ? analog : keys;
}

void Input::SetKey(Key key, bool down) {
  const size_t i = Index(key);
  // Repeating the current state raises no mark, so a key's auto-repeat is not a new press.
  if (key == Key::None || i >= kKeys || held_[i] == down) return;
  held_[i] = down;
  (down ? down_ : up_)[i] = true;
}

void Input::SetAnalogAxis(std::string_view axis, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  if (axis == "Vertical") analogVertical_ = value;
  if (axis == "Horizontal") analogHorizontal_ = value;
}

void Input::SetPointer(Vector2 position, bool held) {
  pointer_ = position;
  // A press and release within one frame leave both marks set, so a quick tap is still seen.
  if (held != pointerHeld_) (held ? pointerDown_ : pointerUp_) = true;
  pointerHeld_ = held;
}

void Input::ReleaseAll() {
  // Going through SetKey gives each held key its up mark; None is skipped there.
  for (size_t i = 0; i < kKeys; ++i) SetKey(static_cast<Key>(i), false);
  analogVertical_ = analogHorizontal_ = 0;
  SetPointer(pointer_, false);
}

void Input::EndFrame() {
  down_.fill(false);
  up_.fill(false);
  pointerDown_ = pointerUp_ = false;
}


}  // namespace fw
