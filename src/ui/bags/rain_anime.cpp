/*
 * Drops bags on a timer and counts the rain down. Start runs two coroutines side by side: one
 * spawns bags while the other lowers time, which both loops test along with stopped_. DropBag gets
 * a bag from InitBtn, which also sets DownLine, the target the fall is then aimed at. Bags live on
 * the canvas rather than under this object, so the buttons list is what lets ClearBtn find and
 * destroy them.
 */
#include "ui/bags/rain_anime.h"

#include <fmt/format.h>

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/prefab.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_tweens.h"
#include "ui/bags/fdy_panel.h"

namespace fareway {

void RainAnime::Start() {
  panel_ = GetGameObject()->GetComponentInParent<FDYPanel>();
  StartCoroutine(DownType ? BtnRain() : BtnDownRain());
  StartCoroutine(TimeDown());
}

void RainAnime::OnDestroy() { ClearBtn(); }

fw::GameObject* RainAnime::InitBtn() {
  fw::Transform* canvas = UIManager::Instance().Canvas();
  if (!canvas) return nullptr;
  const auto& spawns = DownType ? italicPostions : downPostions;
  if (spawns.empty()) {
    fw::LogError(fmt::format("RainAnime: no {} spawn points; no bag rain", DownType ? "italicPostions" : "downPostions"));
    return nullptr;
  }
  fw::GameObject* bag = fw::Instantiate("UI/Btn/FDBtn", canvas->GetGameObject());
  if (!bag) {
    fw::LogError("RainAnime: the bag button UI/Btn/FDBtn could not be made");
    return nullptr;
  }
  const float s = fw::Rand().Range(0.8f, 1.2f);
  bag->GetTransform()->SetLocalScale({s, s, 1});
  // Callers raise index after each drop and it wraps here: with 3 spawn points the bags use 0, 1,
  // 2, then 0 again.
  if (index < 0 || static_cast<size_t>(index) >= spawns.size()) index = 0;
  if (fw::Transform* spawn = spawns[static_cast<size_t>(index)].Get()) bag->GetTransform()->SetPosition(spawn->Position());
  if (fw::Button* button = bag->GetComponent<fw::Button>()) {
    // The panel by a weak handle: a bag never brings back (or makes) a panel that is gone.
    button->onClick.AddListener([panel = panel_, ref = fw::Ref<fw::GameObject>(bag)] {
      // The last catch closes the panel and clears the bags, this one included, so the bag is
      // looked up only afterwards.
      if (FDYPanel* p = panel.Get()) p->OnBtnClick();
      if (fw::GameObject* b = ref.Get()) fw::Destroy(b);
    });
  }
  // Read after the bag is placed. x and y move by the same amount, giving a 45-degree fall: from
  // (500, 1000) with DidLine 1400 the target is (-900, -400).
  const fw::Vector3 at = bag->GetTransform()->Position();
  DownLine = {at.x - DidLine, at.y - DidLine, 0};
  buttons.emplace_back(bag);
  return bag;
}

// Despite the field names these are durations in seconds: a larger value makes a slower bag.
float RainAnime::FallTime() const { return fw::Rand().Range(minDownSpeed, maxDownSpeed); }

fw::Coroutine RainAnime::BtnRain() {
  while (time > 0 && !stopped_) {
    if (!DropBag(false)) co_return;  // InitBtn has said why
    ++index;
    co_await fw::WaitRealtime(createSpeed);
  }
}

fw::Coroutine RainAnime::BtnDownRain() {
  while (time > 0 && !stopped_) {
    // A failed spawn ends the rain, but TimeDown goes on and still closes the panel.
    if (!DropBag(true)) co_return;
    ++index;
    co_await fw::WaitRealtime(createSpeed);
  }
}

bool RainAnime::DropBag(bool straight) {
  fw::GameObject* bag = InitBtn();
  if (!bag) return false;
  fw::Transform* t = bag->GetTransform();
  const fw::Vector3 from = t->Position();
  const fw::Vector3 to = straight ? fw::Vector3{from.x, DownLine.y, from.z} : DownLine;
  // A diagonal bag that lands stays listed (ClearBtn finds it gone); a straight one leaves the list.
  fw::DoMove(t, to, FallTime()).SetEase(fw::Ease::Linear).SetRealTime().OnComplete(
      [ref = fw::Ref<fw::GameObject>(bag), self = fw::Ref<RainAnime>(this), straight] {
        RainAnime* rain = self.Get();
        if (!rain) return;
        if (straight) std::erase_if(rain->buttons, [&](const fw::Ref<fw::GameObject>& b) { return b.Id() == ref.Id(); });
        rain->DieBtn(ref.Get());
      });
  return true;
}

fw::Coroutine RainAnime::TimeDown() {
  while (time > 0 && !stopped_) {
    // Lowered before it is shown, so a time of 20 shows 19 at once and 0 after 19 s. The rain
    // loops stop dropping bags then, and the panel closes a second later.
    --time;
    if (fw::Text* text = timeText.Get()) fw::DoCounter(text, time, time, 1.0f).SetRealTime();
    co_await fw::WaitRealtime(1.0f);
  }
  if (stopped_) co_return;
  fw::LogInfo("红包雨结束");
  UIManager::Instance().HidePanel<FDYPanel>();
  ClearBtn();
}

void RainAnime::DieBtn(fw::GameObject* obj) {
  if (obj) fw::Destroy(obj);
}

void RainAnime::ClearBtn() {
  for (const auto& bag : buttons)
    if (fw::GameObject* go = bag.Get()) fw::Destroy(go);
  buttons.clear();
}

void RainAnime::StopRain() {
  // The coroutines are not cancelled here; each sees the flag after its current wait and ends.
  stopped_ = true;
  ClearBtn();
}

FW_REGISTER_COMPONENT(RainAnime, fw::Component) {
  t.Field("downPostions", &RainAnime::downPostions)
      .Field("italicPostions", &RainAnime::italicPostions)
      .Field("timeText", &RainAnime::timeText)
      .Field("minDownSpeed", &RainAnime::minDownSpeed)
      .Field("maxDownSpeed", &RainAnime::maxDownSpeed)
      .Field("createSpeed", &RainAnime::createSpeed)
      .Field("time", &RainAnime::time)
      .Field("index", &RainAnime::index)
      .Field("DownLine", &RainAnime::DownLine)
      .Field("DidLine", &RainAnime::DidLine)
      .Field("DownType", &RainAnime::DownType)
      .Field("buttons", &RainAnime::buttons);
}

}  // namespace fareway
