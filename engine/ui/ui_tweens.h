// Tweens of UI values: fades, fills, slider values and number counters. Each holds
// a Ref to its control and ends quietly if the control goes.
#pragma once

#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fw {

// The alpha of a fade group, or of a graphic's own colour.
inline Tween DoFade(FadeGroup* group, float alpha, float duration) {
  return To(
      group, [](FadeGroup& g) { return g.Alpha(); }, [](FadeGroup& g, float a) { g.SetAlpha(a); }, alpha, duration);
}

inline Tween DoFade(Graphic* graphic, float alpha, float duration) {
  return To(
      graphic, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.SetAlpha(a); }, alpha, duration);
}

inline Tween DoColor(Graphic* graphic, Color color, float duration) {
  return To(
      graphic, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; }, color, duration);
}

inline Tween DoFillAmount(Image* image, float amount, float duration) {
  return To(
      image, [](Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); }, amount,
      duration);
}

// Moves the slider's value (listeners are told of each step, as a drag would).
inline Tween DoValue(Slider* slider, float value, float duration) {
  return To(
      slider, [](Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValue(v); }, value, duration);
}

// Counts the text up (or down) from one whole number to another.
inline Tween DoCounter(Text* text, int from, int to, float duration) {
  if (text) text->SetText(std::to_string(from));
  int current = from;
  return To(
      text, [current](Text&) mutable { return current; },
      [](Text& t, int v) { t.SetText(std::to_string(v)); }, to, duration);
}

}  // namespace fw
