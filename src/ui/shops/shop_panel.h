// The role and wear shop: two tabs, the roles (looks of the player's character) and
// the outfits, each bought with coins and then put in use; one role and at most one
// outfit are in use at a time.
//
// Store keys: "BlenorItemSkin<id>" and "BlenorItemWear<id>" hold each entry's state
// (0 or absent not owned, 1 owned, 2 in use); "CurrentSkinNum" the role in use,
// "CurrentWearNum" the outfit in use (absent: none). On a fresh profile role 0 is
// in use and no outfit is. Buying never changes what is in use; only an owned entry
// can be put in use, and buying what is owned already does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base_panel.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/shops/role_item.h"
#include "ui/shops/wear_equip.h"
#include "ui/shops/wear_item.h"

namespace fareway {

class ShopPanel : public BasePanel {
 public:
  fw::Ref<fw::Text> coins;
  fw::Ref<fw::Button> CloseBtn;
  fw::Ref<fw::Button> RoleBtn;
  fw::Ref<fw::Button> WearBtn;
  fw::Ref<fw::Button> GetCoinsBtn;
  fw::Ref<fw::GameObject> RoleForm;
  fw::Ref<fw::GameObject> WearForm;
  std::vector<fw::Ref<RoleItem>> skinItems;
  std::vector<fw::Ref<WearItem>> wearItems;
  std::string SaveSkinName = "BlenorItemSkin";
  std::string SaveWearName = "BlenorItemWear";
  // The figure of the wear tab wearing the outfit in use (optional).
  fw::Ref<WearEquip> wearPreview;

  // The live shop, for its entries' buttons; null with an error line when it is gone.
  static ShopPanel* Live();

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  void OnProfileChanged(ProfileChange change) override {
    if (change == ProfileChange::Coins) ChangeCoins();
  }

  void ChangeCoins();
  void ChangeRoleForm();
  void ChangeWearForm();
  void ChangeBrawn() {}

  void Buy(int id);
  void Use(int id);
  void RefItem();
  void BuyWear(int id);
  void UseWear(int id);
  void RefWearItem();

 private:
  // One list's purchase and use: the steps both tabs share.
  template <class Item>
  bool BuyFrom(const std::vector<fw::Ref<Item>>& items, const char* list, const std::string& prefix, int id);
  template <class Item>
  bool UseFrom(const std::vector<fw::Ref<Item>>& items, const char* list, const std::string& prefix,
               const char* currentKey, int id);
};

}  // namespace fareway
