/*
 * Sells guns for coins, showing one at a time. GetGun is the one place that puts a gun on show: it
 * sets selectGunId, which the buy button later hands to BuyGun, and copies the stored ownership
 * into the item. BuyGun decides from the store, takes the coins, writes the key and then calls
 * GetGun again so that the price and the buy button follow. Each stat bar has at most one
 * coroutine filling it, remembered in fillers_ so that the next gun can stop it.
 */
#include "ui/shops/gun_shop_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "host/ad_show.h"
#include "ui/menus/msg_panel.h"
#include "ui/shops/shop_item.h"

namespace fareway {

void GunShopPanel::Init() {
  // The listener holds a Ref and resolves it at the press, so a press after the panel is gone buys
  // nothing. selectGunId is read at that moment too, so the gun sold is the one on show.
  OnClick(buyBtn, "GunShopPanel", "buyBtn", [self = fw::Ref<GunShopPanel>(this)] {
    if (GunShopPanel* shop = self.Get()) shop->BuyGun(shop->selectGunId);
    PlayButtonSound();
  });
  OnClick(coinsBtn, "GunShopPanel", "coinsBtn", [] {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    PlayButtonSound();
  });
  OnClick(closeBtn, "GunShopPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<GunShopPanel>();
    PlayButtonSound();
  });
  // This only reports bad entries; Init goes on, and ItemWithId refuses such an entry when it is
  // asked for.
  CheckItemIds("GunShopPanel", "gunsItems", gunsItems);
}

void GunShopPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // Gun 0 is picked at each opening, so the choice of the last visit is dropped and selectGunId
  // agrees with the display.
  GetGun(0);
  ChangeCoins();
  AdShow::AdCom();
}

void GunShopPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  AdShow::AdHome();
}

void GunShopPanel::ChangeCoins() {
  if (fw::Text* text = coins.Get()) text->SetText(std::to_string(BrawnManager::Instance().Coins()));
}

void GunShopPanel::GetGun(int id) {
  GunsItem* gun = ItemWithId("GunShopPanel", "gunsItems", gunsItems, id);
  if (!gun) return;
  // Set only after the lookup succeeded: an unknown id leaves the former gun both on show and for
  // sale.
  selectGunId = id;
  for (const auto& entry : gunsItems)
    if (GunsItem* other = entry.Get()) other->GetGameObject()->SetActive(other->id == id);
  if (fw::Text* text = GunName.Get()) text->SetText(AdShow::AdFanYi(gun->nameCh, gun->name));

  SetFiller(damageBar, gun->Damage);
  SetFiller(accuracyBar, gun->Accuracy);
  SetFiller(fireRateBar, gun->FireRate);
  SetFiller(portablityBar, gun->Portablity);
  SetFiller(bulletsBar, gun->Bullets);

  fw::Store& store = fw::Runtime::Current().GetStore();
  const std::string key = saveGunName + std::to_string(id);
  gun->state = store.GetInt(key, 0);
  // Gun 0 is free. Its key is written whenever it is shown, so it reads as owned below and BuyGun
  // returns before taking coins for it.
  if (id == 0) {
    gun->state = 1;
    store.SetInt(key, 1);
    store.Save();
  }
  const bool owned = gun->state == 1;
  if (fw::Text* text = GunPrice.Get()) {
    text->SetText(owned ? AdShow::AdFanYi("已拥有", "Owned")
                        : std::to_string(gun->price) + AdShow::AdFanYi(" 金币", " Coins"));
  }
  SetShown(buyBtn, !owned);
}

void GunShopPanel::BuyGun(int id) {
  GunsItem* gun = ItemWithId("GunShopPanel", "gunsItems", gunsItems, id);
  if (!gun) return;
  fw::Store& store = fw::Runtime::Current().GetStore();
  const std::string key = saveGunName + std::to_string(id);
  // The store decides, not gun->state, which is refreshed only when that gun is shown.
  if (store.GetInt(key, 0) == 1) return;  // owned already
  BrawnManager& profile = BrawnManager::Instance();
  // A balance equal to the price is enough: with a price of 300, 300 coins buy the gun and leave
  // 0, while 299 open the coin panel and change nothing.
  if (profile.Coins() < gun->price) {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    return;
  }
  profile.DelCoins(gun->price);
  // The key must be set before GetGun below, which reads it back to show the gun as owned.
  store.SetInt(key, 1);
  store.Save();

  // Showing the gun again also empties its bars and fills them anew.
  GetGun(id);
  ChangeCoins();
  if (BasePanel* main = UIManager::Instance().FindPanel("MainPanel")) main->OnProfileChanged(ProfileChange::Coins);
  if (MsgPanel* msg = UIManager::Instance().ShowPanel<MsgPanel>()) {
    if (fw::Text* text = msg->message.Get()) text->SetText(AdShow::AdFanYi("购买商品成功!", "Buy item successful!"));
  }
}

void GunShopPanel::SetFiller(const fw::Ref<fw::Image>& img, float amount) {
  fw::Image* bar = img.Get();
  if (!bar) return;
  // Bars are matched by object id. A bar seen for the first time gets an entry with an empty
  // handle, so the list grows with the number of bars, not with the number of guns shown.
  auto running = std::find_if(fillers_.begin(), fillers_.end(),
                              [&img](const auto& filler) { return filler.first.Id() == img.Id(); });
  if (running == fillers_.end()) running = fillers_.insert(fillers_.end(), {img, {}});
  // The old filler has to stop before a new one starts. With both running, a bar going from a stat
  // of 0.9 to one of 0.4 would rise at double speed and then be carried on to 0.9.
  StopCoroutine(running->second);
  bar->SetFillAmount(0);
  running->second = StartCoroutine(Fill(img, std::clamp(amount, 0.0f, 1.0f)));
}

// Touches no panel state, only the bar. With frames of 0.1 s and a target of 0.25 the bar goes
// 0.1, 0.2, 0.25: the min cuts the last step, so it lands exactly on the target. A target of 0
// ends before the first wait.
fw::Coroutine GunShopPanel::Fill(fw::Ref<fw::Image> img, float amount) {
  for (;;) {
    fw::Image* bar = img.Get();
    if (!bar || bar->FillAmount() >= amount) co_return;
    co_await fw::NextFrame();
    // The bar may have been destroyed during the wait, so the pointer from before it must not be
    // reused.
    bar = img.Get();
    if (!bar) co_return;
    bar->SetFillAmount(std::min(amount, bar->FillAmount() + kFillRate * fw::Time::DeltaTime()));
  }
}

// The strings are the names a resource refers to, so renaming one breaks its link. GetGun is
// registered because controls in the resource call it; fillers_ is runtime state and stays out.
FW_REGISTER_COMPONENT(GunShopPanel, BasePanel) {
  t.Field("gunsItems", &GunShopPanel::gunsItems)
      .Field("buyBtn", &GunShopPanel::buyBtn)
      .Field("GunName", &GunShopPanel::GunName)
      .Field("GunPrice", &GunShopPanel::GunPrice)
      .Field("damageBar", &GunShopPanel::damageBar)
      .Field("accuracyBar", &GunShopPanel::accuracyBar)
      .Field("fireRateBar", &GunShopPanel::fireRateBar)
      .Field("portablityBar", &GunShopPanel::portablityBar)
      .Field("bulletsBar", &GunShopPanel::bulletsBar)
      .Field("coins", &GunShopPanel::coins)
      .Field("coinsBtn", &GunShopPanel::coinsBtn)
      .Field("closeBtn", &GunShopPanel::closeBtn)
      .Field("saveGunName", &GunShopPanel::saveGunName)
      .Field("selectGunId", &GunShopPanel::selectGunId)
      .Method("GetGun", &GunShopPanel::GetGun);
}

}  // namespace fareway
