/*
 * Shows the stored draw chances, gives more of them for a video and pays the prize of a draw. The
 * draw button hands over to the board component, which spends the chance, runs the highlight and
 * comes back through GetRewardDraw with a prize id. The lasting count is in the store, and
 * InitDrawCount has to run after a change to it so that the label and buttons follow. Paying and
 * counting are static, so a late video answer or a run cut short needs no live panel.
 */
#include "ui/rewards/draw_panel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "ui/menus/tips_panel.h"
#include "ui/rewards/go_lucky_draw.h"

namespace fareway {

namespace {

struct DrawPrize {
  int coins = 0;
  int brawns = 0;
  const char* itemKey = nullptr;  // an item prize: its store key and name
  const char* itemName = nullptr;
};

// By prize id; the item prizes' pictures are itemSprite[id - kFirstDrawItem].
constexpr std::array<DrawPrize, 8> kDrawPrizes{{
    {.brawns = 10},
    {.coins = 600},
    {.brawns = 20},
    {.coins = 1000},
    {.itemKey = "ItemTrailer3", .itemName = "运车拖车"},
    {.itemKey = "ItemTruck3", .itemName = "橙丰卡车"},
    {.itemKey = "ItemTrailer4", .itemName = "运载拖车"},
    {.itemKey = "ItemTrailer5", .itemName = "食物拖车"},
}};
// Ids from 4 up are item prizes, so id 5 takes itemSprite[1]. A coin or energy entry added before
// them must move this constant too.
constexpr int kFirstDrawItem = 4;

// The hub's labels after a draw's notice is confirmed: energy, then coins. Only an
// open hub is told; none is made for it.
void RefreshHubAfterDraw() {
  BasePanel* hub = UIManager::Instance().FindPanel("MainPanel");
  if (!hub) return;
  hub->OnProfileChanged(ProfileChange::Brawns);
  hub->OnProfileChanged(ProfileChange::Coins);
}

}  // namespace

void DrawPanel::Init() {
  OnClick(closeBtn, "DrawPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<DrawPanel>();
    PlayButtonSound();
  });
  OnClick(drawBtn, "DrawPanel", "drawBtn", [draw = goLuckyDraw] {
    // The type is written fareway::goLuckyDraw because the member of the same name hides it inside
    // this class.
    if (fareway::goLuckyDraw* board = draw.Get()) board->StartLuckyDraw();
    PlayButtonSound();
  });
  OnClick(getCountBtn, this, &DrawPanel::AddDrawCount);
  InitDrawCount();
}

void DrawPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void DrawPanel::HidePanel(std::function<void()> cellBack) {
  // The hide's end deactivates the panel, which ends a highlight run still going;
  // its prize is paid there, just before the panel goes.
  BasePanel::HidePanel([draw = goLuckyDraw, pictures = itemSprite, cellBack = std::move(cellBack)] {
    // PayCutRun does nothing when no run is going, so an ordinary close pays nothing. The caller's
    // own callback follows the payment.
    if (fareway::goLuckyDraw* board = draw.Get()) board->PayCutRun(pictures);
    if (cellBack) cellBack();
  });
  AdShow::AdHome();
}

int DrawPanel::StoredDrawCount(const std::string& key) {
  return std::max(fw::Runtime::Current().GetStore().GetInt(key, 0), 0);
}

int DrawPanel::GetDrawCount() const { return StoredDrawCount(drawCountPPName); }

void DrawPanel::InitDrawCount() {
  const int count = GetDrawCount();
  if (fw::Text* text = numTxt.Get()) text->SetText(fmt::format("X{}", count));
  // With 0 chances the earn button shows and draw is disabled; from 1 up it is the reverse.
  SetShown(getCountBtn, count <= 0);
  if (fw::Button* button = drawBtn.Get()) button->interactable = count > 0;
}

void DrawPanel::AddDrawCount() {
  RewardedVideo::Request(
      "GetDrawCount", {},
      [key = drawCountPPName] {
        const int count = StoredDrawCount(key);
        fw::Store& store = fw::Runtime::Current().GetStore();
        // The addition stops at the int32 maximum: a stored 3 becomes 8, while a count above
        // 2147483642 becomes 2147483647 instead of overflowing.
        store.SetInt(key, count > std::numeric_limits<int32_t>::max() - 5 ? std::numeric_limits<int32_t>::max()
                                                                          : count + 5);
        store.Save();
        // The chances are already saved here; an open panel only needs its label and buttons
        // redrawn.
        if (auto* panel = dynamic_cast<DrawPanel*>(UIManager::Instance().FindPanel("DrawPanel")))
          panel->InitDrawCount();
        AdShow::AdAlert("成功获得5次抽奖机会!", "Successfully obtained 5 chances of winning the lottery!");
      },
      [] { AdShow::AdAlert("获得抽奖次数失败!", "Failed to get draw count!"); });
}

void DrawPanel::GetRewardDraw(int id) { PayDraw(id, itemSprite); }

void DrawPanel::PayDraw(int id, const std::vector<std::shared_ptr<const fw::Sprite>>& pictures) {
  if (id < 0 || id >= static_cast<int>(kDrawPrizes.size())) {
    fw::LogError(fmt::format("DrawPanel: there is no prize {}; nothing paid", id));
    return;
  }
  const DrawPrize& prize = kDrawPrizes[id];
  UIManager& ui = UIManager::Instance();
  if (prize.itemKey) {
    fw::Store& store = fw::Runtime::Current().GetStore();
    // An item is a flag, so drawing it again writes the same 1 and adds nothing.
    store.SetInt(prize.itemKey, 1);
    store.Save();
    const size_t picture = static_cast<size_t>(id - kFirstDrawItem);
    // A missing picture is logged but the item stays granted; the notice then gets a null icon.
    if (picture >= pictures.size())
      fw::LogError(fmt::format("DrawPanel: no picture for item prize {} (itemSprite holds {})", id, pictures.size()));
    ui.ShowPanel<TipsPanel>();
    if (TipsPanel* tips = ui.GetPanel<TipsPanel>())
      tips->UpdateContext(prize.itemName, picture < pictures.size() ? pictures[picture] : nullptr);
    return;
  }
  BrawnManager& profile = BrawnManager::Instance();
  if (prize.brawns) profile.AddBrawns(prize.brawns);
  if (prize.coins) profile.AddCoins(prize.coins);
  ui.ShowPanel<TipsPanel>();
  // A prize here has either coins or energy, so testing coins settles both type and amount: id 1
  // shows type 1 with 600, id 2 shows type 2 with 20.
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>())
    tips->UpdateContext(prize.coins ? 1 : 2, prize.coins ? prize.coins : prize.brawns, RefreshHubAfterDraw);
}

FW_REGISTER_COMPONENT(DrawPanel, BasePanel) {
  t.Field("closeBtn", &DrawPanel::closeBtn)
      .Field("drawBtn", &DrawPanel::drawBtn)
      .Field("getCountBtn", &DrawPanel::getCountBtn)
      .Field("goLuckyDraw", &DrawPanel::goLuckyDraw)
      .Field("numTxt", &DrawPanel::numTxt)
      .Field("itemSprite", &DrawPanel::itemSprite)
      .Field("drawCountPPName", &DrawPanel::drawCountPPName);
}

}  // namespace fareway
