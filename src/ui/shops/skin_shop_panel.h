// The coin skin shop: the skins for coins, one in use. Store keys "TavroItemSkin<id>"
// (skin states, see SkinStates) and "CurrentTavroSkinNum" (the skin in use, which
// also paints the cars: game/car_paint.h). Too few coins for a skin opens the free
// coins offer and changes nothing; a bought skin is owned, not yet in use.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/shops/skin_item.h"
#include "ui/shops/skin_states.h"

namespace fareway {

class SkinShopPanel : public BasePanel, public SkinSeller {
 public:
  fw::Ref<fw::Text> coins;
  fw::Ref<fw::Button> CloseBtn;
  fw::Ref<fw::Button> GetCoinsBtn;
  std::vector<fw::Ref<SkinItem>> skinItems;
  std::string SaveSkinName = "TavroItemSkin";
  std::string SaveCurrentSkinName = "CurrentTavroSkinNum";

  void Init() override;
  void ChangeCoins();
  void Buy(int id) override;
  void Use(int id) override;
  void RefItem();
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void OnProfileChanged(ProfileChange change) override {
    if (change == ProfileChange::Coins) ChangeCoins();
  }

 private:
  SkinStates States() const { return {SaveSkinName, SaveCurrentSkinName}; }
  SkinItem* ItemAt(int id) const;  // null, with an error line, when there is none
};

}  // namespace fareway
