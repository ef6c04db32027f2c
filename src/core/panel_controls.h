// What every panel's buttons share: a handler registered on a control from the
// resource, and the button sound each handler plays (after its action, unless the
// screen says otherwise, so each handler spells the order out itself).
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace fareway {

// Adds the handler to the button's clicks. A control missing from the resource is an
// error line naming the panel and the field; the panel goes on without it.
void OnClick(const fw::Ref<fw::Button>& button, std::string_view panel, std::string_view field,
             std::function<void()> handler);

// "Sounds/Button" through the audio player.
void PlayButtonSound();

void LogMissingButton(std::string_view panel);

// The usual form: the panel's action, then the button sound. The panel is held by
// a Ref, so a click that lands after the panel is gone only plays the sound.
template <class P>
void OnClick(const fw::Ref<fw::Button>& button, P* panel, void (P::*action)()) {
  fw::Button* b = button.Get();
  if (!b) {
    LogMissingButton(panel->TypeName());
    return;
  }
  b->onClick.AddListener([ref = fw::Ref<P>(panel), action] {
    if (P* p = ref.Get()) (p->*action)();
    PlayButtonSound();
  });
}

// Shows or hides the control's object; nothing when the control is not there.
void SetShown(const fw::Ref<fw::Button>& button, bool shown);

}  // namespace fareway
