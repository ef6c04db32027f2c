/*
 * Puts the Chinese or English version of a text or picture on screen. A text applies the current
 * language itself when enabled, while a picture waits for a call to ChangLanguage. Both look up
 * their target on first use and keep it for later calls.
 */
#include "core/language_components.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fareway {

namespace {
// Line breaks from the resource's two escapes: a backslash followed by n, and "*".
std::string WithLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // The bound check leaves a lone backslash at the end as it is: "a\nb*c" gives three lines,
    // "a\" stays unchanged.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i] == '*' ? '\n' : s[i];
    }
  }
  return out;
}
}  // namespace

// Rewrites ChineseText in place before showing it, so "加载" becomes "加载中". With the default lists
// no replacement is itself a search word, so enabling again changes nothing more.
void LanguageTextComponent::OnEnable() {
  // Every position is tried in order: a replacement may itself be replaced later on.
  for (size_t i = 0; i < TextArr.size() && i < TextArr2.size(); ++i)
    if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
  ChangLanguage(LanguageManager::mLanguage());
}

void LanguageTextComponent::ChangLanguage(Language language) {
  // An unset reference falls back to this object's own text; with neither, the call does nothing.
  if (!mText) mText = GetComponent<fw::Text>();
  fw::Text* text = mText.Get();
  if (!text) return;
  text->SetText(WithLineBreaks(language == Language::Chinese ? ChineseText : EnglishText));
}

void LanguageImageComponent::ChangLanguage(Language language) {
  if (!mImage) mImage = GetComponent<fw::Image>();
  fw::Image* image = mImage.Get();
  if (!image) return;
  image->SetSprite(language == Language::Chinese ? ChineseSprite : EnglishSprite);
}

FW_REGISTER_COMPONENT(LanguageTextComponent, fw::Component) {
  t.Field("mText", &LanguageTextComponent::mText)
      .Field("ChineseText", &LanguageTextComponent::ChineseText)
      .Field("EnglishText", &LanguageTextComponent::EnglishText)
      .Field("TextArr", &LanguageTextComponent::TextArr)
      .Field("TextArr2", &LanguageTextComponent::TextArr2);
}

FW_REGISTER_COMPONENT(LanguageImageComponent, fw::Component) {
  t.Field("mImage", &LanguageImageComponent::mImage)
      .Field("ChineseSprite", &LanguageImageComponent::ChineseSprite)
      .Field("EnglishSprite", &LanguageImageComponent::EnglishSprite);
}

}  // namespace fareway
