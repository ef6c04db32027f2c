// One rewarded video for an unlock: the next level (opened by a locked level), or a
// skin of the video skin shop. Whoever opens the dialog sets what it unlocks; it
// starts out as the level unlock. Paid by the video's answer alone.
#pragma once

#include <functional>
#include <vector>

#include "core/base_panel.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace fareway {

class UnlockPanel : public BasePanel {
 public:
  enum class Mode { Level, Skin };

  fw::Ref<fw::Button> unLockBtn;
  fw::Ref<fw::Button> closeBtn;
  // The title and the line telling what the video unlocks, for each mode; those of
  // the mode show.
  std::vector<fw::Ref<fw::GameObject>> levelNotes;
  std::vector<fw::Ref<fw::GameObject>> skinNotes;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void SetMode(Mode newMode);
  Mode GetMode() const { return mode_; }
  static void UnLockLevel();

 private:
  void Confirm();
  Mode mode_ = Mode::Level;
};

}  // namespace fareway
