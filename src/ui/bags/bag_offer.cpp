/*
 * Draws a prize, asks for the video that earns it, and animates the parts both offers show.
 * RequestBagVideo fixes the prize before asking and carries it in the callback, so the reward, the
 * log line and the notice agree. The notice then gets RefreshProfileTexts as its own callback. The
 * animations hold weak handles, since the panel may be gone when they resume.
 */
#include "ui/bags/bag_offer.h"

#include <array>
#include <utility>

#include "core/ui_manager.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "ui/menus/tips_panel.h"

namespace fareway {

namespace {

// Draw k: even k coins (100, 200, 300, 400), odd k energy (1, 2, 3).
const std::array<BagPrize, 7> kBagPrizes{{
    {{.coins = 100}, 1, 100, "奖励100金币"},
    {{.brawns = 1}, 2, 1, "奖励1体力"},
    {{.coins = 200}, 1, 200, "奖励200金币"},
    {{.brawns = 2}, 2, 2, "奖励2体力"},
    {{.coins = 300}, 1, 300, "奖励300金币"},
    {{.brawns = 3}, 2, 3, "奖励3体力"},
    {{.coins = 400}, 1, 400, "奖励400金币"},
}};

// The notice's button tells the hub and the garage, if they are there, what changed.
void RefreshProfileTexts() {
  UIManager& ui = UIManager::Instance();
  if (BasePanel* hub = ui.FindPanel("MainPanel")) {
    hub->OnProfileChanged(ProfileChange::Brawns);
    hub->OnProfileChanged(ProfileChange::Coins);
  }
  if (BasePanel* garage = ui.FindPanel("GaragePanel")) garage->OnProfileChanged(ProfileChange::Coins);
}

}  // namespace

// The upper bound is left out, so the index runs from 0 to 6 and must follow the table's size; a
// draw of 3 gives 2 energy.
BagPrize DrawBagPrize() { return kBagPrizes[static_cast<size_t>(fw::Rand().Range(0, 7))]; }

void RequestBagVideo(const std::string& tag, std::function<void()> afterPaid) {
  const BagPrize prize = DrawBagPrize();
  RewardedVideo::Request(
      tag, prize.reward,
      [prize, afterPaid = std::move(afterPaid)] {
        fw::LogInfo("获得道具");
        fw::LogInfo(prize.logLine);
        // Runs first so the offer can close before the notice is shown.
        if (afterPaid) afterPaid();
        UIManager& ui = UIManager::Instance();
        ui.ShowPanel<TipsPanel>();
        if (TipsPanel* tips = ui.GetPanel<TipsPanel>()) tips->UpdateContext(prize.tipsKind, prize.amount, RefreshProfileTexts);
      },
      nullptr, VideoCommand::Plain);
}

void PopAndSwing(fw::GameObject* picture) {
  if (!picture) return;
  picture->SetActive(true);
  // A picture with no child stays visible but still.
  if (picture->ChildCount() == 0) {
    fw::LogError("PopAndSwing: picture '" + picture->Name() + "' has no child to animate");
    return;
  }
  fw::Transform* item = picture->GetChild(0)->GetTransform();
  // A swing left from an earlier show loops without end and would fight the new pop over the same
  // transform.
  fw::KillTweensOf(item);
  item->SetLocalScale({0, 0, 0});
  item->SetLocalEulerAngles({0, 0, 0});
  // The pop after 0.1 s, then the swing to 20 degrees and back, endlessly.
  fw::Sequence pop = fw::Sequence::Create();
  pop.AppendInterval(0.1f);
  pop.Append(fw::DoScale(item, 1.0f, 0.3f).SetEase(fw::Ease::InOutBack));
  pop.SetTarget(item).SetRealTime();
  fw::Ref<fw::Transform> ref(item);
  pop.OnComplete([ref] {
    if (fw::Transform* t = ref.Get())
      fw::DoLocalRotate(t, {0, 0, 20}, 0.3f).SetEase(fw::Ease::Linear).SetLoops(-1, fw::LoopType::Yoyo).SetRealTime();
  });
}

fw::Coroutine ShowCloseButton(fw::Ref<fw::Button> button, int seconds, float popTime) {
  if (fw::Button* b = button.Get()) {
    b->GetGameObject()->SetActive(true);
    b->GetTransform()->SetLocalScale({0, 0, 0});
  }
  co_await fw::WaitRealtime(static_cast<float>(seconds));
  // Looked up again, because the button may have been destroyed during the wait.
  if (fw::Button* b = button.Get())
    fw::DoScale(b->GetTransform(), 1.0f, popTime).SetEase(fw::Ease::OutBounce).SetRealTime();
}

}  // namespace fareway
