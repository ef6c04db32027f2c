// The staged progress bar of the start and loading panels. It does not measure
// any loading: 0.2 s of real time, then the fill fades in and the bar moves to 0.6
// and to 1.0 over loadSpeed seconds each, on the game clock.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fareway {

struct LoadingBarParts {
  fw::Ref<fw::Slider> slider;
  fw::Ref<fw::Image> fillImg;
  fw::Ref<fw::Text> loadText;
  float loadSpeed = 1.0f;
};

// Resets the bar: value 0, hidden, fill and label transparent; the picture black.
void ResetLoadingBar(const LoadingBarParts& parts, fw::Image* bgImg);

// Runs as a coroutine of the panel; done runs when the bar is full.
fw::Coroutine RunLoadingBar(LoadingBarParts parts, std::function<void()> done);

}  // namespace fareway
