// The one-time new-player pack: 20 energy and 2000 coins for one rewarded video.
// The menu scene opens it for a player who has not claimed it, and so does the
// hub's gift button. Once claimed ("DrevanPackGetState" holds 1, never reset) the
// claim button is gone for good; the player closes the panel.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"

namespace fareway {

class PackPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> closeBtn;
  fw::Ref<fw::Button> getPackBtn;
  std::shared_ptr<const fw::Sprite> itemSprite;  // what the reward notice shows
  std::string SavePackGetState = "DrevanPackGetState";

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void GetPackReward();
  // Grants the pack and shows the reward notice.
  void GetAllReward();

 private:
  // The grant itself, with nothing of the panel: a video may answer after the
  // player closed it.
  static void GrantPack(const std::string& stateKey, std::shared_ptr<const fw::Sprite> picture);
  // The claim button shows exactly while the pack is unclaimed.
  void RefreshClaimButton();
};

}  // namespace fareway
