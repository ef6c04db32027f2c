/*
 * Shared button helpers for panels, written to tolerate controls that are not set. A missing
 * button is logged when a handler is registered, but skipped silently when shown or hidden.
 */
#include "core/panel_controls.h"

#include <fmt/format.h>

#include "core/bk_music.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace fareway {

void OnClick(const fw::Ref<fw::Button>& button, std::string_view panel, std::string_view field,
             std::function<void()> handler) {
  fw::Button* b = button.Get();
  if (!b) {
    fw::LogError(fmt::format("{}: the button {} is not set in the panel's resource; it does nothing", panel, field));
    return;
  }
  b->onClick.AddListener(std::move(handler));
}

// Called by the template overload of OnClick, which knows the panel's type name but not the field.
void LogMissingButton(std::string_view panel) {
  fw::LogError(fmt::format("{}: a button is not set in the panel's resource; it does nothing", panel));
}

void PlayButtonSound() { BKMusic::Instance().PlaySound("Sounds/Button"); }

void SetShown(const fw::Ref<fw::Button>& button, bool shown) {
  if (fw::Button* b = button.Get()) b->GetGameObject()->SetActive(shown);
}

}  // namespace fareway
