// The video skin shop: a skin for one rewarded video. Store keys "WendrilItemSkin<id>"
// (skin states, see SkinStates) and "CurrentWendrilSkinNum". A skin's unlock button
// remembers the skin (tempId) and opens the unlock dialog set to unlock a skin; its
// confirm asks for the video ("unlockSkin"). The skin asked for is fixed at that
// moment and owned once the video has played, also when the shop has closed since.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "ui/shops/skin_states.h"
#include "ui/shops/unlock_skin_item.h"

namespace fareway {

class UnlockSkinShopPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> CloseBtn;
  std::vector<fw::Ref<UnlockSkinItem>> skinItems;
  std::string SaveSkinName = "WendrilItemSkin";
  std::string SaveCurrentSkinName = "CurrentWendrilSkinNum";
  int32_t tempId = 0;

  void Init() override;
  void UnLock(int id);
  void UnLockSkin();
  void Use(int id);
  void RefItem();
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

 private:
  SkinStates States() const { return {SaveSkinName, SaveCurrentSkinName}; }
  UnlockSkinItem* ItemAt(int id) const;  // null, with an error line, when there is none
};

}  // namespace fareway
