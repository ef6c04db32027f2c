/*
 * Fills a hub screen from the stored profile and wires its buttons to panels and scenes. Init
 * writes the starting profile on a first run, then sets up the clicks and the strip, and fills the
 * labels last so they show those values. After that the labels follow OnProfileChanged, and
 * GetBrawn, run from Update, applies the timed refill and rewrites the clock. Answers from the
 * host arrive through callbacks that hold Refs to single controls, so they can outlive the panel.
 */
#include "ui/menus/main_panel.h"

#include <array>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "core/brawn_manager.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/prefab.h"
#include "engine/scene/reflect.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"
#include "core/panel_controls.h"
#include "ui/menus/setting_panel.h"

namespace fareway {

namespace {

// A strip tile: the panel it opens by name, or the scene it loads.
struct Door {
  // A pointer to member, so one constant table serves whichever panel instance InitDoors runs on.
  fw::Ref<fw::Button> MainPanel::*button;
  const char* field;
  // One of panel and scene is set and the other null: Exists and the click handler test panel
  // first and use scene only when it is null.
  const char* panel;
  const char* scene;
};

constexpr std::array kDoors{
    Door{&MainPanel::skinShopBtn, "skinShopBtn", "SkinShopPanel", nullptr},
    Door{&MainPanel::unlockSkinShopBtn, "unlockSkinShopBtn", "UnlockSkinShopPanel", nullptr},
    Door{&MainPanel::shopBtn, "shopBtn", "ShopPanel", nullptr},
    Door{&MainPanel::gunShopBtn, "gunShopBtn", "GunShopPanel", nullptr},
    Door{&MainPanel::luckyDrawBtn, "luckyDrawBtn", "DrawPanel", nullptr},
    Door{&MainPanel::girdBtn, "girdBtn", "GirdPanel", nullptr},
    Door{&MainPanel::sidebarBtn, "sidebarBtn", "SidebarPanel", nullptr},
    Door{&MainPanel::classicBtn, "classicBtn", nullptr, MainPanel::kClassicScene},
    Door{&MainPanel::bundlesBtn, "bundlesBtn", nullptr, MainPanel::kBundlesScene},
};

// Looks up the resource behind a door, for example UI/ShopPanel for shopBtn and Scenes/Splash for
// classicBtn. Both kinds are resolved with the prefab extensions.
bool Exists(const Door& door) {
  const std::string path = door.panel ? std::string("UI/") + door.panel : std::string("Scenes/") + door.scene;
  return fw::CurrentResources().Resolve(path, fw::ResourceTraits<fw::Prefab>::extensions).has_value();
}

// Null when the button is missing or its transform is not a RectTransform; such a tile takes no
// place in the strip.
fw::RectTransform* RectOf(const fw::Ref<fw::Button>& button) {
  fw::Button* b = button.Get();
  return b ? dynamic_cast<fw::RectTransform*>(b->GetTransform()) : nullptr;
}

}  // namespace

void MainPanel::ShowPanel() {
  GetGameObject()->SetActive(true);
  // Invisible until the host answers, so the fade below starts from alpha 0 in both cases.
  if (fw::Image* bg = bgImg.Get()) bg->color = fw::Color::Clear();
  fw::Ref<fw::Image> picture = bgImg;
  ClientIdeSystem::Control("CustomizeImg", 3, [picture](std::shared_ptr<const fw::Sprite> sprite) {
    fw::Image* bg = picture.Get();
    if (!bg) return;
    if (sprite) {
      // White at alpha 0: the fade changes only alpha, so the picture ends up untinted.
      bg->color = {1, 1, 1, 0};
      bg->SetSprite(std::move(sprite));
    } else {
      // Still faded in: without a picture the hub stands on black.
      fw::LogInfo("未获得主菜单页面图片");
    }
    fw::DoFade(bg, 1, 1).SetEase(fw::Ease::OutCirc);
  });
  AdShow::AdHome();
}

void MainPanel::Init() {
  fw::Store& store = fw::Runtime::Current().GetStore();
  BrawnManager& profile = BrawnManager::Instance();
  // The flag reads 0 until a first run has got through this block. It is written after the profile
  // values, so a start cut short before that point runs the block again.
  if (store.GetInt(firstValueName, 0) == 0) {
    // A new player starts with full energy, the refill time set to now and level 1.
    profile.SetBrawns(profile.BrawnsMax);
    profile.SetGetBrawnsTime(fw::FormatDateTime(fw::Runtime::Current().Now()));
    profile.SetLevels(1);
    store.SetInt(firstValueName, 1);
    store.Save();
  }

  fw::Ref<fw::Button> more = moveBtn;
  fw::Ref<fw::Button> privacy = privacyBtn;
  ClientIdeSystem::Control("onChannelInfo", [more, privacy](const ChannelObj& channel) {
    SetShown(more, channel.moreGames);
    SetShown(privacy, channel.ysclBtn);
  });

  OnClick(playOneBtn, "MainPanel", "playOneBtn", [] {
    fw::Runtime::Current().Scenes().LoadScene("LoadGarageScene");
    PlayButtonSound();
  });
  OnClick(privacyBtn, "MainPanel", "privacyBtn", [] {
    AdShow::AdYscl();
    PlayButtonSound();
  });
  OnClick(moveBtn, "MainPanel", "moveBtn", [] {
    AdShow::AdMore();
    PlayButtonSound();
  });
  OnClick(settingBtn, "MainPanel", "settingBtn", [] {
    UIManager::Instance().ShowPanel<SettingPanel>();
    PlayButtonSound();
  });
  OnClick(coinsBtn, "MainPanel", "coinsBtn", [] {
    UIManager::Instance().ShowPanel("GetCoinsPanel");
    PlayButtonSound();
  });
  OnClick(brawnBtn, "MainPanel", "brawnBtn", [] {
    UIManager::Instance().ShowPanel("BrawnPanel");
    PlayButtonSound();
  });
  // The sign-in and prize-wheel screens are reached by name: they live with the
  // reward screens of their own.
  OnClick(signBtn, "MainPanel", "signBtn", [] {
    UIManager::Instance().ShowPanel("SignPanel");
    PlayButtonSound();
  });
  OnClick(turnBtn, "MainPanel", "turnBtn", [] {
    UIManager::Instance().ShowPanel("TurnPanel");
    PlayButtonSound();
  });
  OnClick(packBtn, "MainPanel", "packBtn", [] {
    UIManager::Instance().ShowPanel("PackPanel");
    PlayButtonSound();
  });

  InitDoors();

  ChangeCoins();
  ChangeBrawn();
}

void MainPanel::InitDoors() {
  // The places as laid out, in the strip's order; shown tiles take the first ones.
  std::vector<fw::Vector2> places;
  // All places are read before any tile moves, because the second loop overwrites positions.
  for (const Door& door : kDoors)
    if (fw::RectTransform* rect = RectOf(this->*door.button)) places.push_back(rect->AnchoredPosition());
  size_t next = 0;
  for (const Door& door : kDoors) {
    const fw::Ref<fw::Button>& button = this->*door.button;
    const bool shown = Exists(door);
    SetShown(button, shown);
    // next stays within places, as each tile that advances it added one place above. If only the
    // second door is absent, the third takes places[1], the second's old spot.
    if (fw::RectTransform* rect = RectOf(button); rect && shown) rect->SetAnchoredPosition(places[next++]);
    OnClick(button, "MainPanel", door.field, [door] {
      if (door.panel) {
        UIManager::Instance().ShowPanel(door.panel);
      } else {
        fw::Runtime::Current().Scenes().LoadScene(door.scene);
      }
      PlayButtonSound();
    });
  }
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
  // The object goes inactive before the base class runs, which also stops the per-frame GetBrawn.
  GetGameObject()->SetActive(false);
  BasePanel::HidePanel(std::move(cellBack));
}

// Changes other than coins and energy leave the labels alone.
void MainPanel::OnProfileChanged(ProfileChange change) {
  if (change == ProfileChange::Coins) ChangeCoins();
  if (change == ProfileChange::Brawns) ChangeBrawn();
}

void MainPanel::ChangeCoins() {
  if (fw::Text* text = coins.Get()) text->SetText(std::to_string(BrawnManager::Instance().Coins()));
}

void MainPanel::ChangeBrawn() {
  BrawnManager& profile = BrawnManager::Instance();
  if (fw::Text* text = brawns.Get()) text->SetText(fmt::format("{}/{}", profile.Brawns(), profile.BrawnsMax));
  if (fw::Text* clock = brawnsTime.Get()) clock->GetGameObject()->SetActive(profile.Brawns() < profile.BrawnsMax);
}

void MainPanel::GetBrawn() {
  BrawnManager& profile = BrawnManager::Instance();
  const std::chrono::duration<double> span = profile.RefillByTime(fw::Runtime::Current().Now());
  timeSpan = span;
  // The minutes and seconds components, each cut toward zero: 4:7 after 247 s, and
  // -2:-5 when the device clock went back behind the refill moment.
  const auto wholeSeconds = static_cast<int64_t>(span.count());
  // Hours are dropped: 3725 s gives 62 % 60 = 2 and 3725 % 60 = 5, shown as 2:5 without zero
  // padding.
  if (fw::Text* clock = brawnsTime.Get()) clock->SetText(fmt::format("{}:{}", wholeSeconds / 60 % 60, wholeSeconds % 60));
  // The energy label is rebuilt here only when the span has passed the refill interval, not on
  // every frame.
  if (span.count() > profile.BrawnsTime) ChangeBrawn();
}

FW_REGISTER_COMPONENT(MainPanel, BasePanel) {
  t.Field("coins", &MainPanel::coins)
      .Field("brawns", &MainPanel::brawns)
      .Field("brawnsTime", &MainPanel::brawnsTime)
      .Field("playOneBtn", &MainPanel::playOneBtn)
      .Field("privacyBtn", &MainPanel::privacyBtn)
      .Field("moveBtn", &MainPanel::moveBtn)
      .Field("settingBtn", &MainPanel::settingBtn)
      .Field("coinsBtn", &MainPanel::coinsBtn)
      .Field("brawnBtn", &MainPanel::brawnBtn)
      .Field("signBtn", &MainPanel::signBtn)
      .Field("turnBtn", &MainPanel::turnBtn)
      .Field("packBtn", &MainPanel::packBtn)
      .Field("bgImg", &MainPanel::bgImg)
      .Field("skinShopBtn", &MainPanel::skinShopBtn)
      .Field("unlockSkinShopBtn", &MainPanel::unlockSkinShopBtn)
      .Field("shopBtn", &MainPanel::shopBtn)
      .Field("gunShopBtn", &MainPanel::gunShopBtn)
      .Field("luckyDrawBtn", &MainPanel::luckyDrawBtn)
      .Field("girdBtn", &MainPanel::girdBtn)
      .Field("sidebarBtn", &MainPanel::sidebarBtn)
      .Field("classicBtn", &MainPanel::classicBtn)
      .Field("bundlesBtn", &MainPanel::bundlesBtn);
}

}  // namespace fareway
