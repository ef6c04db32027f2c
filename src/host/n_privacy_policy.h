// The privacy gate of the first scene. It opens the game at once; its dialog
// (agree, leave, read the policy) shows only when the host asks for it
// (callSHowPP) before the game's first real scene has replaced the first one, and
// the player has not agreed yet. Agreeing is stored for good.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fareway {

class NPrivacyPolicy : public fw::Component {
 public:
  fw::Ref<fw::GameObject> view;  // the gate's dialog

  static constexpr const char* kAgreeKey = "Agree to the privacy policy";

  void openGame();
  void showPPScene();
  void showPP();
  void onEnter();
  void onExit();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void FitCanvasScaler();
  bool asked_ = false;  // the host asked for the dialog before this started
};

}  // namespace fareway
