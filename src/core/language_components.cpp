#include "core/language_components.h"

namespace fareway {

// Filled in once the UI toolkit's text and image controls exist.
void LanguageTextComponent::ChangLanguage(Language) {}
void LanguageTextComponent::OnEnable() {}
void LanguageImageComponent::ChangLanguage(Language) {}

}  // namespace fareway
