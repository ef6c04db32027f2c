/*
 * Passes a press on the unlock button to the skin shop and switches the card between its two
 * buttons. The shop sets the state through UpdateState; the card itself never writes the store.
 */
#include "ui/shops/unlock_skin_item.h"

#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "ui/shops/unlock_skin_shop_panel.h"

namespace fareway {

void UnlockSkinItem::Awake() {
  fw::Button* b = unlockBtn.Get();
  if (!b) return;
  b->onClick.AddListener([self = fw::Ref<UnlockSkinItem>(this)] {
    // The reference is resolved at the press; when it gives null, only the click sound plays.
    UnlockSkinItem* item = self.Get();
    auto* shop = dynamic_cast<UnlockSkinShopPanel*>(UIManager::Instance().FindPanel("UnlockSkinShopPanel"));
    if (item && shop) {
      shop->UnLock(item->id);
    } else if (item) {
      fw::LogError("UnlockSkinItem: no open UnlockSkinShopPanel to unlock the skin in");
    }
    PlayButtonSound();
  });
}

void UnlockSkinItem::UpdateState(int newState) {
  state = newState;
  if (state < 0 || state > 2) return;
  SetShown(unlockBtn, state == 0);
  SetShown(unlockedBtn, state != 0);
}

FW_REGISTER_COMPONENT(UnlockSkinItem, fw::Component) {
  t.Field("id", &UnlockSkinItem::id)
      .Field("state", &UnlockSkinItem::state)
      .Field("unlockBtn", &UnlockSkinItem::unlockBtn)
      .Field("unlockedBtn", &UnlockSkinItem::unlockedBtn);
}

}  // namespace fareway
