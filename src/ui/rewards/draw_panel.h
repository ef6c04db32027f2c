// The lucky draw: stored draw chances, each spent on one run of the highlight over
// eight prize boxes (the goLuckyDraw component on the panel), which stops on a prize
// drawn by fixed weights. Chances come five at a time for a rewarded video.
//
// A chance is spent when its run starts; a run cut off by closing the panel still
// pays its prize (through the profile) when the panel goes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace fareway {

class goLuckyDraw;

class DrawPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> closeBtn;
  fw::Ref<fw::Button> drawBtn;
  fw::Ref<fw::Button> getCountBtn;
  fw::Ref<fareway::goLuckyDraw> goLuckyDraw;
  fw::Ref<fw::Text> numTxt;
  std::vector<std::shared_ptr<const fw::Sprite>> itemSprite;  // the four item prizes' pictures
  std::string drawCountPPName = "ZorvikLotteryDrawCount";

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  // The count on screen and which of draw / earn is offered.
  void InitDrawCount();
  // The stored chances; a negative stored count is none.
  int GetDrawCount() const;
  // Five chances for a rewarded video.
  void AddDrawCount();
  void GetRewardDraw(int id);

  // Pays prize `id` with nothing of a panel (a run cut off by closing pays after the
  // panel is gone); `pictures` are the item prizes' pictures.
  static void PayDraw(int id, const std::vector<std::shared_ptr<const fw::Sprite>>& pictures);
  // The stored chances under `key`, a negative count read as none.
  static int StoredDrawCount(const std::string& key);
};

}  // namespace fareway
