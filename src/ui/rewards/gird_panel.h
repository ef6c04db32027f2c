// The nine-grid: nine covered boxes, each opening uncovers one not opened yet, at
// random, and pays its prize. The first two openings of a profile are free, the rest
// cost a rewarded video each; opened boxes stay open for good ("GirdBox0".."GirdBox8").
//
// The free openings count the boxes open in total, so closing and reopening the
// panel gives no third free box. A video that answers after the panel closed still
// opens a box, picked from the stored states.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "ui/rewards/gird_img.h"
#include "ui/rewards/gird_item.h"

namespace fareway {

class GirdPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> closeBtn;
  fw::Ref<fw::Button> openBtn;  // open a box after a video
  fw::Ref<fw::Button> freeBtn;  // open a box for free
  std::vector<fw::Ref<GirdItem>> Items;  // the covers, index = box id
  std::vector<fw::Ref<GirdImg>> imgs;    // the prize pictures, index = box id
  std::vector<std::shared_ptr<const fw::Sprite>> sprites;  // [0] coins, [1] energy
  std::vector<int32_t> dwIds{0, 1, 2, 3, 4, 5, 6, 7, 8};  // boxes not opened yet
  int32_t drawCount = 0;       // free openings taken on this panel
  int32_t drawLimitCount = 2;  // free openings of a profile

  void Init() override;
  void ShowPanel() override;
  void DrawBox();
  void AdDrawBox();
  // Pays box dwId, records it opened and drops it from dwIds.
  void OnDraw(int dwId);
  // 2 (energy) for odd ids, 1 (coins) otherwise.
  static int GetDrawType(int dwId);
  std::shared_ptr<const fw::Sprite> GetImg(int type) const;

 private:
  // One of the boxes left, at random: paid, uncovered and its prize shown.
  void OpenRandomBox();
  // Free while fewer than drawLimitCount boxes are open; the video after that.
  void RefreshButtons();

  // What a box pays, with nothing of a panel (a video may answer after it closed).
  static void PayBox(int dwId);
  static std::string BoxKey(int dwId);
  static int OpenedBoxes();
  // A video's answer with no panel open: a box left by the stored states.
  static void OpenStoredBox();
};

}  // namespace fareway
