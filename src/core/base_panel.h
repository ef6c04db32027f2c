// Base of every screen. A panel's life:
//   creation (Awake)      fade groups on the root and first child; the safe-area inset
//                         of the content frame once the host answers the channel request
//   ShowPanel()           the entrance: scale pop and fade in, on real time
//   first activation      Init() once, then the buttons' pop-in (runs after the first
//                         ShowPanel, before the panel is first drawn)
//   HidePanel(callback)   the exit: slide down and fade out; the callback runs 0.5 s of
//                         game time (real time with hideOnRealTime) later, when the
//                         panel has been deactivated
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/rect_transform.h"

namespace fareway {

// What a payment or an unlock changed in the profile, for the panels that show it.
enum class ProfileChange { Coins, Brawns, Levels };

class BasePanel : public fw::Component {
 public:
  bool OpenButtnAnime = false;
  float fadeTime = 1.0f;
  fw::Ref<fw::RectTransform> rectTransform;
  fw::Ref<fw::RectTransform> formTransForm;
  bool IsPortrait = false;
  std::vector<fw::Ref<fw::GameObject>> buttons;
  fw::Ref<fw::FadeGroup> canvasGroup;
  fw::Ref<fw::FadeGroup> panelCanvasGroup;
  int32_t hight = 0;
  int32_t width = 0;
  std::function<void()> hideCellBack;
  // The exit runs on real time (for screens shown while the game is stopped, whose
  // hide would otherwise never end); by default on the game clock.
  bool hideOnRealTime = false;

  // Registers the button handlers and fills the texts; runs once.
  virtual void Init() = 0;
  virtual void ShowPanel();
  // Subclasses that override must call this (or run cellBack themselves), or the
  // manager never lets the panel go.
  virtual void HidePanel(std::function<void()> cellBack);

  void PanelFadeIn();
  void PanelFadeOut();
  void ButtonsAnime();

  // Shown again while hiding: every running hide's fade, slide and callback are
  // dropped, and the panel is back in place and opaque.
  void CancelHide();
  bool IsHiding() const;
  bool IsInitialized() const { return initialized_; }

  // The content frame's inset for a safe-area size (the host's channel answer), kept
  // within 0 and half the screen (host/safe_area.h).
  void ApplySafeSize(int32_t safeSize);

  // Panels that show coins, energy or the unlocked levels refresh those texts here
  // (MainPanel.ChangeCoins, GaragePanel.ChangeCoins, LevelPanel.SetUnLockingStatus...),
  // so whoever pays or unlocks needs no knowledge of which screens show what.
  virtual void OnProfileChanged(ProfileChange /*change*/) {}

 protected:
  void Awake() override;
  void Start() final;

 private:
  // A second hide before the first ends runs beside it (the first still ends the
  // panel on time), so a later show has to stop them all.
  std::vector<fw::Sequence> hideSequences_;
  fw::Tween hideMove_;
  fw::Tween hideScale_;
  bool initialized_ = false;
};

}  // namespace fareway
