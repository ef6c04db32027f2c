// Shown by every loading scene: the host's custom picture (or the panel's own)
// behind a staged bar; when the bar is full the loading scene's continuation runs.
#pragma once

#include <functional>

#include "ui/menus/loading_bar_panel.h"

namespace fareway {

class LoadPanel : public LoadingBarPanel {
 public:
  void ShowPanel() override;
  void Init() override {}
  void GoMain(std::function<void()> next);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const fw::Sprite> ownPicture_;  // what the resource shows without a custom one
};

}  // namespace fareway
