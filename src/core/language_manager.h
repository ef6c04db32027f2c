// The game speaks Chinese or English, chosen once per launch from the device's
// language and never stored. The manager applies the choice to every localized
// text and picture after each scene load, and its R key wipes the whole store.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

enum class Language { English = 0, Chinese = 1 };

inline auto FwEnumNames(Language) {
  return std::array{std::pair{"English", Language::English}, std::pair{"Chinese", Language::Chinese}};
}
std::string_view LanguageName(Language language);

// True for "zh", "zh-CN", "zh_TW", "zh-Hans", "Chinese"...: every Chinese variant.
bool IsChineseSystemLanguage(std::string_view languageTag);

class LanguageManager : public fw::Component {
 public:
  // Class-wide state, one per running game.
  static Language& mLanguage();
  static bool& isLoad();

  // Applies mLanguage to every localized image, then every localized text, shown or hidden.
  static void ChangLanguge();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace fareway
