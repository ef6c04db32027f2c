/*
 * Opens boxes of the nine-grid at random and pays them, with one store flag per box as the lasting
 * record and dwIds as this panel's list of boxes left. Init sets covers, pictures and dwIds from
 * the flags. A free press goes through DrawBox and a video through AdDrawBox; both reach
 * OpenRandomBox, which pays by OnDraw and then uncovers the box. When no panel is found at the
 * video's answer, OpenStoredBox picks from the flags and calls the same PayBox.
 */
#include "ui/rewards/gird_panel.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "host/ad_show.h"
#include "host/rewarded_video.h"
#include "ui/menus/tips_panel.h"

namespace fareway {

namespace {

constexpr int kGirdBoxes = 9;

struct BoxPrize {
  int coins = 0;
  int brawns = 0;
  const char* line;  // the log line of the payment
};

// Even ids hold coins and odd ids energy. GetDrawType derives the icon from that parity, so
// reordering this table means changing GetDrawType with it.
constexpr std::array<BoxPrize, kGirdBoxes> kBoxPrizes{{
    {.coins = 100, .line = "奖励100金币"},
    {.brawns = 1, .line = "奖励1体力"},
    {.coins = 200, .line = "奖励200金币"},
    {.brawns = 2, .line = "奖励2体力"},
    {.coins = 300, .line = "奖励300金币"},
    {.brawns = 3, .line = "奖励3体力"},
    {.coins = 400, .line = "奖励400金币"},
    {.brawns = 4, .line = "奖励4体力"},
    {.coins = 2000, .line = "奖励2000金币"},
}};

void AlertAllBoxesClaimed() {
  AdShow::AdAlert("恭喜已领取完全部九宫格奖励!", "Congratulations on receiving all the Nine Palaces rewards!");
}

// The hub's labels after a box's notice is confirmed: coins, then energy. Only an
// open hub is told; none is made for it.
void RefreshHubAfterBox() {
  BasePanel* hub = UIManager::Instance().FindPanel("MainPanel");
  if (!hub) return;
  hub->OnProfileChanged(ProfileChange::Coins);
  hub->OnProfileChanged(ProfileChange::Brawns);
}

bool ValidBox(int dwId) { return dwId >= 0 && dwId < kGirdBoxes; }

}  // namespace

// These keys are the saved progress: with another spelling, boxes already opened would read as
// closed.
std::string GirdPanel::BoxKey(int dwId) { return "GirdBox" + std::to_string(dwId); }

int GirdPanel::OpenedBoxes() {
  const fw::Store& store = fw::Runtime::Current().GetStore();
  int opened = 0;
  for (int id = 0; id < kGirdBoxes; ++id) opened += store.GetInt(BoxKey(id), 0) == 1;
  return opened;
}

void GirdPanel::Init() {
  const fw::Store& store = fw::Runtime::Current().GetStore();
  for (const fw::Ref<GirdItem>& entry : Items) {
    GirdItem* item = entry.Get();
    if (!item) {
      fw::LogError("GirdPanel: a box cover is not set in the panel's resource");
      continue;
    }
    const int state = store.GetInt(BoxKey(item->id), 0);
    item->UpdateState(state);
    // Dropping an opened box here keeps OpenRandomBox from picking it again.
    if (state == 1) std::erase(dwIds, item->id);
  }
  for (const fw::Ref<GirdImg>& entry : imgs) {
    GirdImg* img = entry.Get();
    if (!img) {
      fw::LogError("GirdPanel: a prize picture is not set in the panel's resource");
      continue;
    }
    // Type and state go in first: GetImg needs the type, and InitItem grows the picture at once
    // when state is 1.
    img->type = GetDrawType(img->id);
    img->state = store.GetInt(BoxKey(img->id), 0);
    img->InitItem(GetImg(img->type));
  }
  OnClick(closeBtn, "GirdPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<GirdPanel>();
    PlayButtonSound();
  });
  OnClick(openBtn, this, &GirdPanel::AdDrawBox);
  OnClick(freeBtn, this, &GirdPanel::DrawBox);
  // The panel starts on the free button. RefreshButtons only switches towards the video button, so
  // this has to come before it.
  SetShown(openBtn, false);
  RefreshButtons();
}

void GirdPanel::ShowPanel() {
  BasePanel::ShowPanel();
  AdShow::AdInGame();
}

void GirdPanel::RefreshButtons() {
  // Either count reaching the limit ends the free boxes. With a limit of 2 and one box opened
  // earlier, a fresh panel has drawCount 0 and one open box, so the free button stays; after the
  // next opening two are open and the video button takes over.
  if (drawCount < drawLimitCount && OpenedBoxes() < drawLimitCount) return;
  SetShown(openBtn, true);
  SetShown(freeBtn, false);
}

void GirdPanel::DrawBox() {
  if (dwIds.empty()) {
    AlertAllBoxesClaimed();
    return;
  }
  // Counted over the profile, not this panel alone: a panel opened again after one
  // free box gives one more, not two.
  if (OpenedBoxes() < drawLimitCount) {
    ++drawCount;
    if (drawCount <= drawLimitCount) OpenRandomBox();
  }
  RefreshButtons();
}

void GirdPanel::AdDrawBox() {
  RewardedVideo::Request(
      "GirdDraw", {},
      [] {
        // The panel is looked up when the answer arrives, since it may have closed while the video
        // ran.
        if (auto* panel = dynamic_cast<GirdPanel*>(UIManager::Instance().FindPanel("GirdPanel"))) {
          panel->OpenRandomBox();
          return;
        }
        OpenStoredBox();
      },
      [] { AdShow::AdAlert("进行抽奖失败!", "Failed to draw lottery!"); });
}

void GirdPanel::OpenRandomBox() {
  if (dwIds.empty()) {
    AlertAllBoxesClaimed();
    return;
  }
  // Range must leave out its upper bound for this index to stay inside dwIds. The id is copied out
  // because OnDraw erases it from the list.
  const int id = dwIds[static_cast<size_t>(fw::Rand().Range(0, static_cast<int>(dwIds.size())))];
  OnDraw(id);
  const auto slot = static_cast<size_t>(id);
  // The box is paid and recorded by now, so a missing cover or picture is only logged.
  if (GirdItem* item = slot < Items.size() ? Items[slot].Get() : nullptr) {
    item->UpdateState(1);
  } else {
    fw::LogError(fmt::format("GirdPanel: no cover for box {} (Items holds {})", id, Items.size()));
  }
  if (GirdImg* img = slot < imgs.size() ? imgs[slot].Get() : nullptr) {
    img->state = 1;
    img->ShowImg();
  } else {
    fw::LogError(fmt::format("GirdPanel: no prize picture for box {} (imgs holds {})", id, imgs.size()));
  }
}

void GirdPanel::OpenStoredBox() {
  const fw::Store& store = fw::Runtime::Current().GetStore();
  std::vector<int> left;
  for (int id = 0; id < kGirdBoxes; ++id)
    if (store.GetInt(BoxKey(id), 0) != 1) left.push_back(id);
  if (left.empty()) {
    AlertAllBoxesClaimed();
    return;
  }
  PayBox(left[static_cast<size_t>(fw::Rand().Range(0, static_cast<int>(left.size())))]);
}

void GirdPanel::OnDraw(int dwId) {
  if (!ValidBox(dwId)) {
    fw::LogError(fmt::format("GirdPanel: there is no box {}; nothing paid", dwId));
    return;
  }
  PayBox(dwId);
  std::erase(dwIds, dwId);
}

void GirdPanel::PayBox(int dwId) {
  // dwId must be 0 to 8: OnDraw checks it, and OpenStoredBox picks from that range.
  const BoxPrize& prize = kBoxPrizes[static_cast<size_t>(dwId)];
  BrawnManager& profile = BrawnManager::Instance();
  if (prize.coins) profile.AddCoins(prize.coins);
  if (prize.brawns) profile.AddBrawns(prize.brawns);
  fw::LogInfo(prize.line);
  fw::Store& store = fw::Runtime::Current().GetStore();
  // The flag is saved before the notice opens, so the box counts as opened whether or not the
  // player confirms.
  store.SetInt(BoxKey(dwId), 1);
  store.Save();
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<TipsPanel>();
  if (TipsPanel* tips = ui.GetPanel<TipsPanel>())
    tips->UpdateContext(GetDrawType(dwId), prize.coins ? prize.coins : prize.brawns, RefreshHubAfterBox);
}

int GirdPanel::GetDrawType(int dwId) { return dwId % 2 != 0 ? 2 : 1; }

std::shared_ptr<const fw::Sprite> GirdPanel::GetImg(int type) const {
  // Types other than 2 use the coin picture.
  const size_t index = type == 2 ? 1 : 0;
  if (index >= sprites.size()) {
    fw::LogError(fmt::format("GirdPanel: no picture for prize type {} (sprites holds {})", type, sprites.size()));
    return nullptr;
  }
  return sprites[index];
}

FW_REGISTER_COMPONENT(GirdPanel, BasePanel) {
  t.Field("closeBtn", &GirdPanel::closeBtn)
      .Field("openBtn", &GirdPanel::openBtn)
      .Field("freeBtn", &GirdPanel::freeBtn)
      .Field("Items", &GirdPanel::Items)
      .Field("imgs", &GirdPanel::imgs)
      .Field("sprites", &GirdPanel::sprites)
      .Field("dwIds", &GirdPanel::dwIds)
      .Field("drawCount", &GirdPanel::drawCount)
      .Field("drawLimitCount", &GirdPanel::drawLimitCount);
}

}  // namespace fareway
