/*
 * Start either opens scene 1 at once or leaves the dialog up, depending on whether showPPScene ran
 * before it and set asked_. The agreement lives in the store under kAgreeKey: onEnter writes it
 * and showPPScene reads it. showPP and onExit merely pass a command to the host.
 */
#include "host/n_privacy_policy.h"

#include "core/language_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"
#include "host/client_ide_system.h"

namespace fareway {

void NPrivacyPolicy::Awake() {
  // The language manager comes with the start scene; the dialog, shown before it,
  // speaks the device's language already.
  if (!LanguageManager::isLoad())
    LanguageManager::mLanguage() =
        IsChineseSystemLanguage(fw::Runtime::Current().SystemLanguage()) ? Language::Chinese : Language::English;
}

void NPrivacyPolicy::Start() {
  // The host's ask came in before the first frame: the dialog stays and waits for
  // the player instead of being passed by.
  if (asked_) {
    FitCanvasScaler();
    return;
  }
  // Hidden before the load is requested, so the dialog does not stand over the scene while it is
  // being replaced.
  if (fw::GameObject* dialog = view.Get()) dialog->SetActive(false);
  FitCanvasScaler();
  openGame();
}

void NPrivacyPolicy::FitCanvasScaler() {
  fw::CanvasScaler* scaler = GetComponent<fw::CanvasScaler>();
  if (!scaler) return;
  // The side that is matched is the shorter one: 720 units of height in landscape, 720 of width
  // otherwise. A square screen takes the portrait branch.
  if (fw::Screen::Width() > fw::Screen::Height()) {
    scaler->SetMatchWidthOrHeight(1);
    scaler->SetReferenceResolution({1280, 720});
  } else {
    scaler->SetMatchWidthOrHeight(0);
    scaler->SetReferenceResolution({720, 1280});
  }
}

void NPrivacyPolicy::openGame() { fw::Runtime::Current().Scenes().LoadScene(1); }

void NPrivacyPolicy::showPPScene() {
  // The comparison is exact, so the word here and the one onEnter stores must change together.
  if (fw::Runtime::Current().GetStore().GetString(kAgreeKey, "") == "Agreed") {
    openGame();
    return;
  }
  // Matters only while Start is still to come; after Start the call simply shows the dialog.
  asked_ = true;
  if (fw::GameObject* dialog = view.Get()) dialog->SetActive(true);
}

void NPrivacyPolicy::showPP() { ClientIdeSystem::Control("YinSiZhengCe"); }

void NPrivacyPolicy::onEnter() {
  fw::Store& store = fw::Runtime::Current().GetStore();
  store.SetString(kAgreeKey, "Agreed");
  // Saved before the scene changes, so the agreement does not wait for some later save.
  store.Save();
  openGame();
}

void NPrivacyPolicy::onExit() { ClientIdeSystem::Control("ADShowQuit"); }

FW_REGISTER_COMPONENT(NPrivacyPolicy, fw::Component) {
  t.Field("view", &NPrivacyPolicy::view)
      .Method("openGame", &NPrivacyPolicy::openGame)
      .Method("showPPScene", &NPrivacyPolicy::showPPScene)
      .Method("showPP", &NPrivacyPolicy::showPP)
      .Method("onEnter", &NPrivacyPolicy::onEnter)
      .Method("onExit", &NPrivacyPolicy::onExit);
}

}  // namespace fareway
