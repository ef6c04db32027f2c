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

// Shows or hides the control's object; nothing when the control is not there.
void SetShown(const fw::Ref<fw::Button>& button, bool shown);

}  // namespace fareway
