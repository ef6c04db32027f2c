// The dimmed backdrop of a dialog (its object's Image): a dialog over a screen dims
// that screen to `alpha`; a dialog over another dialog dims deeper, to
// `stackedAlpha`, so the controls of the dialog beneath never read as part of the
// one on top. A dialog is over another when an earlier active sibling (drawn before
// it, under the same canvas) carries a ModalShade too.
#pragma once

#include "engine/core/component.h"

namespace fw {

class ModalShade : public Component {
 public:
  float alpha = 0.6f;
  float stackedAlpha = 0.82f;

  // Whether an earlier active sibling is a dialog too.
  bool OverAnotherDialog() const;

 protected:
  void Start() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace fw
