// Fades and locks a whole UI subtree at once. Groups nest: alphas multiply, and a
// group that is not interactable, or that lets the pointer through, does so for
// everything below it — up to a group with ignoreParentGroups, which starts afresh.
//
//   interactable = false   controls below do not react (a tap there is swallowed)
//   blocksRaycasts = false  the subtree is not hit at all: the pointer reaches what lies beneath
#pragma once

#include "engine/core/component.h"

namespace fw {

class GameObject;

class FadeGroup : public Component {
 public:
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);  // clamped to 0..1

  // What the enabled groups on an object and above it make of it together.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    const FadeGroup* lockedBy = nullptr;   // nearest group that is not interactable
    const FadeGroup* passedBy = nullptr;   // nearest group that lets the pointer through
  };
  static Effect EffectOn(const GameObject* object);

 private:
  float alpha_ = 1;
};

}  // namespace fw
