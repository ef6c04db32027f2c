/*
 * Picks the language once and pushes it to the localized components after scene loads. The first
 * manager to wake claims the per-runtime isLoad flag, survives scene changes, reads the system
 * language and subscribes to sceneLoaded. That handler calls ChangLanguge, which reads the shared
 * mLanguage and visits images, then texts.
 */
#include "core/language_manager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/language_components.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"

namespace fareway {

namespace {
struct LanguageStatics {
  Language mLanguage = Language::English;
  bool isLoad = false;
};
}  // namespace

std::string_view LanguageName(Language language) {
  return language == Language::Chinese ? "Chinese" : "English";
}

// Compares in lower case and wants a separator after "zh", so "ZH-Hans" matches while "zha",
// another language's code, does not.
bool IsChineseSystemLanguage(std::string_view tag) {
  std::string lower(tag);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "zh" || lower.starts_with("zh-") || lower.starts_with("zh_") || lower.starts_with("zh.") ||
         lower.starts_with("chinese");
}

// Both accessors return references into the same per-runtime struct, so assigning through them
// changes the state other callers read.
Language& LanguageManager::mLanguage() { return fw::PerRuntime<LanguageStatics>().mLanguage; }
bool& LanguageManager::isLoad() { return fw::PerRuntime<LanguageStatics>().isLoad; }

// Returning early for a second manager keeps the language already chosen and avoids a second
// sceneLoaded subscription.
void LanguageManager::Awake() {
  if (isLoad()) {
    fw::Destroy(GetGameObject());  // the manager of a scene entered again
    return;
  }
  isLoad() = true;
  fw::KeepAcrossLoads(GetGameObject());
  // Set before subscribing, so the handler finds the detected language rather than the English
  // default.
  mLanguage() = IsChineseSystemLanguage(fw::Runtime::Current().SystemLanguage()) ? Language::Chinese
                                                                                 : Language::English;
  fw::Runtime::Current().Scenes().sceneLoaded.Connect([](const fw::Scene&) { ChangLanguge(); }, Id());
}

void LanguageManager::ChangLanguge() {
  fw::LogInfo(std::string(LanguageName(mLanguage())) + "=======================");
  for (LanguageImageComponent* image : fw::FindObjectsOfType<LanguageImageComponent>(true))
    image->ChangLanguage(mLanguage());
  for (LanguageTextComponent* text : fw::FindObjectsOfType<LanguageTextComponent>(true))
    text->ChangLanguage(mLanguage());
}

// R wipes the whole store, as the game always has; the line in the log lets a lost
// profile be traced back to it.
void LanguageManager::Update() {
  if (fw::GetInput().GetKeyDown(fw::Key::R)) {
    fw::Store& store = fw::Runtime::Current().GetStore();
    store.DeleteAll();
    store.Save();
    fw::LogInfo("R key: all saved progress was cleared");
  }
}

FW_REGISTER_COMPONENT(LanguageManager, fw::Component) {}

}  // namespace fareway
