// The level list, page by page. Every level beyond the profile's unlocked count is
// locked; starting a level costs one energy point and goes through the loading
// scene to the game scene.
//
// The resource binds the controls: button k of levelButtons (from 0) calls
// GetClickLevelID(k + 1), and its child 1 is the lock marker, which calls UnLocked
// (a video unlocks the next level); the page arrows call PagePrev and PageNext.
// Which buttons sit on which page is the resource's business alone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/base_panel.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace fareway {

class LevelPanel : public BasePanel {
 public:
  // The levels the game has: the resource's levelButtons, one per level.
  static constexpr int32_t kLevelCount = 30;

  std::vector<fw::Ref<fw::GameObject>> levelButtons;
  std::vector<fw::Ref<fw::GameObject>> pages;
  fw::Ref<fw::Button> CloseBtn;
  int32_t pageIndex = 0;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void LockLevels();
  // Unlocks the first Levels buttons; never locks one. The video unlock calls it on
  // the open list right after raising Levels.
  void SetUnLockingStatus();
  void OnProfileChanged(ProfileChange change) override {
    if (change == ProfileChange::Levels) SetUnLockingStatus();
  }
  void GetClickLevelID(int levelID);
  void UnLocked();
  void PagePrev();
  void PageNext();

 private:
  void SetLocked(fw::GameObject* levelButton, bool locked);
  void ShowPage();
};

}  // namespace fareway
