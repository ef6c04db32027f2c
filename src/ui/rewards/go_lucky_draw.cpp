/*
 * Draws a prize, runs the highlight to it and pays it. StartLuckyDraw picks the prize at once,
 * keeps it in drawn_, starts Move and stores the count less one; Move animates towards that known
 * result and pays at its end. If the panel closes first, PayCutRun pays the same prize instead.
 * Both clear isRotate and drawn_ before paying, so one spent chance gives one prize.
 */
#include "ui/rewards/go_lucky_draw.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "ui/rewards/draw_panel.h"

namespace fareway {

namespace {

constexpr float kLuckyDrawStep = 0.1f;  // seconds of game time per box
constexpr float kLuckyDrawDrop = -8.0f;  // the frame sits this far below a box's centre

DrawPanel* OpenDrawPanel() { return dynamic_cast<DrawPanel*>(UIManager::Instance().FindPanel("DrawPanel")); }

}  // namespace

std::vector<int32_t> goLuckyDraw::Weights() {
  const std::string text = "30-30-26-10-1-1-1-1";
  std::vector<int32_t> weights;
  size_t from = 0;
  // With no dash left, find is clamped to the text's end, so the last number is still read and
  // from then passes the end. An empty piece would make stoi throw.
  while (from <= text.size()) {
    const size_t dash = std::min(text.find('-', from), text.size());
    weights.push_back(std::stoi(text.substr(from, dash - from)));
    from = dash + 1;
  }
  return weights;
}

void goLuckyDraw::Awake() {
  num = DrawPanel::StoredDrawCount(drawCountPPName);
  if (fw::Image* frame = transparentBox.Get()) frame->GetGameObject()->SetActive(false);
}

void goLuckyDraw::StartLuckyDraw() {
  // Before the count is even read: a second press during a run must not send the
  // player to the chance video once the run spent the last chance.
  if (isRotate) return;
  num = DrawPanel::StoredDrawCount(drawCountPPName);
  if (num == 0) {
    if (DrawPanel* panel = OpenDrawPanel()) panel->AddDrawCount();
    return;
  }
  AA = Weights();
  // Checked before a chance is spent; it also keeps boxList[drawn] in range.
  if (boxList.size() < AA.size()) {
    fw::LogError(fmt::format("goLuckyDraw: {} prize boxes for {} prizes; no draw", boxList.size(), AA.size()));
    return;
  }
  fw::LogInfo("开始抽奖");
  isRotate = true;
  // The 100 has to stay the sum of the weights, or the shares shift.
  const int drawn = RandomNum(AA, 100);
  fw::LogInfo(fmt::format("抽奖:{}", drawn));
  chooseBox = boxList[drawn];
  drawn_ = drawn;
  if (fw::Image* frame = transparentBox.Get()) frame->GetGameObject()->SetActive(true);
  StartCoroutine(Move(drawn));

  num = std::max(num - 1, 0);
  fw::LogInfo(fmt::format("次数{}", num));
  fw::Store& store = fw::Runtime::Current().GetStore();
  // The panel reads its count by its own drawCountPPName, so the two keys must be equal for its
  // label to follow this write.
  store.SetInt(drawCountPPName, num);
  store.Save();
  if (DrawPanel* panel = OpenDrawPanel()) panel->InitDrawCount();
}

int goLuckyDraw::RandomNum(const std::vector<int32_t>& rate, int total) {
  return PickByWeight(rate, fw::Rand().RangeInclusive(1, total));
}

int goLuckyDraw::PickByWeight(const std::vector<int32_t>& rate, int r) {
  int sum = 0;
  for (size_t i = 0; i < rate.size(); ++i) {
    sum += rate[i];
    // The test is strict and r runs from 1 to 100: 1 to 29 give prize 0, 30 to 59 prize 1, 60 to
    // 85 prize 2. A roll of 100 passes no sum and falls back to prize 0, which brings that prize
    // to its full 30 in 100.
    if (sum > r) return static_cast<int>(i);
  }
  return 0;
}

void goLuckyDraw::MoveTo(const fw::Transform* box) {
  fw::Image* frame = transparentBox.Get();
  if (!frame || !box) return;
  const fw::Vector3 at = box->LocalPosition();
  fw::DoLocalMove(frame->GetTransform(), {at.x, at.y + kLuckyDrawDrop, 0}, kLuckyDrawStep);
}

fw::Coroutine goLuckyDraw::Move(int _index) {
  fw::LogInfo("抽奖动画");
  const int boxes = static_cast<int>(boxList.size());
  // With eight boxes, index 3 and prize 1, the run takes 5 steps to the last box, 16 for two laps
  // and 2 more: 23 steps, about 2.3 seconds.
  for (int i = std::max(index, 0); i < boxes; ++i) {
    MoveTo(boxList[i].Get());
    co_await fw::WaitSeconds(kLuckyDrawStep);
  }
  index = _index;
  for (int lap = 0; lap < 2; ++lap) {
    for (int i = 0; i < boxes; ++i) {
      MoveTo(boxList[i].Get());
      co_await fw::WaitSeconds(kLuckyDrawStep);
    }
  }
  // The last lap ends on the drawn box; once there the frame stays. (The laps
  // before ended on the last box.)
  int at = boxes - 1;
  for (int i = 0; i < boxes; ++i) {
    // Here at is the box reached last. It starts as the last box, so a draw of that box is already
    // there and this lap adds no wait.
    if (at == _index) {
      MoveTo(chooseBox.Get());
      continue;
    }
    MoveTo(boxList[i].Get());
    at = i;
    co_await fw::WaitSeconds(kLuckyDrawStep);
  }
  isRotate = false;
  drawn_ = -1;
  if (DrawPanel* panel = OpenDrawPanel()) {
    panel->InitDrawCount();
    panel->GetRewardDraw(_index);
  } else {
    // With no panel to lend its pictures, an item prize is shown without one.
    DrawPanel::PayDraw(_index, {});
  }
}

void goLuckyDraw::PayCutRun(const std::vector<std::shared_ptr<const fw::Sprite>>& pictures) {
  if (!isRotate || drawn_ < 0) return;
  const int drawn = std::exchange(drawn_, -1);
  isRotate = false;
  fw::LogInfo(fmt::format("goLuckyDraw: the panel closed during the run; prize {} is paid", drawn));
  DrawPanel::PayDraw(drawn, pictures);
}

FW_REGISTER_COMPONENT(goLuckyDraw, fw::Component) {
  t.Field("transparentBox", &goLuckyDraw::transparentBox)
      .Field("boxList", &goLuckyDraw::boxList)
      .Field("chooseBox", &goLuckyDraw::chooseBox)
      .Field("isRotate", &goLuckyDraw::isRotate)
      .Field("index", &goLuckyDraw::index)
      .Field("num", &goLuckyDraw::num)
      .Field("drawCountPPName", &goLuckyDraw::drawCountPPName)
      .Field("AA", &goLuckyDraw::AA);
}

}  // namespace fareway
