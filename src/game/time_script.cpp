/*
 * Runs the mission clock: Update writes the label, subtracts the frame's time and, with nothing
 * left, reports the loss through Back. Once ResultShown is true, Update touches neither the label
 * nor the time.
 */
#include "game/time_script.h"

#include <cmath>

#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"
#include "game/game_panel.h"
#include "game/mission_result.h"
#include "host/ad_show.h"

namespace fareway {

namespace {

// Halves go to the even neighbour whatever the floating-point rounding mode is.
long long RoundHalfToEven(double value) {
  const double lower = std::floor(value);
  const double fraction = value - lower;
  auto whole = static_cast<long long>(lower);
  // An exact half goes up just from an odd whole: 1.5 becomes 2, while 0.5 stays 0.
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

}  // namespace

std::string TimeScript::TimeLabel(float seconds) {
  return AdShow::AdFanYi("时间:", "Time:") + std::to_string(RoundHalfToEven(seconds));
}

void TimeScript::Update() {
  if (ResultShown()) return;
  if (time > 0) {
    if (GamePanel* panel = UIManager::Instance().GetPanel<GamePanel>())
      if (fw::Text* text = panel->timeText.Get()) text->SetText(TimeLabel(time));
    time -= fw::Time::DeltaTime();
  }
  // Checked after the subtraction, so the frame that crosses zero reports the loss itself.
  if (time <= 0) Back();
}

void TimeScript::Back() { ReportLoss(LossReason::TimeUp); }

FW_REGISTER_COMPONENT(TimeScript, fw::Component) {
  t.Field("time", &TimeScript::time).Method("Back", &TimeScript::Back);
}

}  // namespace fareway
