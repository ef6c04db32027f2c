/*
 * Refreshes the driver's hints in the GamePanel every frame, in four independent parts: guide,
 * stop, edge and pinned. StopReached only sets flags, resets timers and plays the door sound; the
 * next Update turns them into what is seen. Without a GamePanel Update returns early, so the
 * timers stand still until there is one.
 */
#include "game/ride_hud.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/bk_music.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/reflect.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_state.h"
#include "game/game_panel.h"
#include "game/look_tar.h"
#include "game/mission_result.h"
#include "game/parking_manager.h"
#include "host/ad_show.h"

namespace fareway {

namespace {

constexpr float kBonusShown = 1.8f;     // seconds the "+50 s" stays
constexpr float kCoinAt = 0.75f;        // seconds into the drop's hold the coin rings
constexpr float kStatusAfter = 0.4f;    // seconds the message stays once the hold is over
constexpr float kStuckSpeed = 0.6f;     // m/s: slower than this with the gas down is pushing, not driving
constexpr float kFreeSpeed = 1.5f;      // m/s: moving again

void ShowHudPart(const fw::Ref<fw::GameObject>& object, bool on) {
  if (fw::GameObject* go = object.Get(); go && go->ActiveSelf() != on) go->SetActive(on);
}

// Clockwise from straight ahead (-Z), in degrees, of a direction on the ground.
float GroundBearing(fw::Vector3 v) { return glm::degrees(std::atan2(v.x, -v.z)); }

// A kinematic body is the sign of a hold, as ParkingManager sets it when the car enters and clears
// it on release.
bool HeldAtStop(const fw::Vehicle& car) {
  const fw::RigidBody* body = car.Body();
  return body && body->IsKinematic();
}

// The kind of stop is read from the name of its zone, the same name ParkingManager goes by.
bool IsDropStop(const fw::GameObject& stop) {
  for (const auto& child : stop.Children())
    if (child->Name() == "ParkingDrop") return true;
  return false;
}

}  // namespace

float RideHud::GuideAngle(fw::Vector3 forward, fw::Vector3 from, fw::Vector3 target) {
  // The driver turns clockwise toward a stop on the right; the canvas turns the other way.
  float turn = GroundBearing(forward) - GroundBearing(target - from);
  while (turn > 180) turn -= 360;
  while (turn <= -180) turn += 360;
  // Lies above -180 and up to 180, so the arrow takes the short way. Heading along -Z with the
  // stop toward +X gives 0 - 90 = -90, a quarter turn clockwise; bearings of 170 and -170 differ
  // by 340, which becomes -20.
  return turn;
}

void RideHud::StopReached(bool pickup) {
  held_ = true;
  pickup_ = pickup;
  coinDue_ = !pickup;
  heldFor_ = 0;
  // Zero starts the bonus, since a negative value means it is off. It runs apart from held_.
  if (pickup) bonusFor_ = 0;
  BKMusic::Instance().PlaySound("Sounds/Door");
}

void RideHud::Update() {
  auto* panel = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
  if (!panel) return;
  // The search is repeated only while no car is held in the reference, so a car that appears late
  // or is replaced is still found.
  if (!car_) car_ = fw::DrivenVehicle();
  const fw::Vehicle* car = car_.Get();
  const float dt = fw::Time::DeltaTime();
  Guide(*panel, car);
  Stop(*panel, dt);
  Edge(*panel, car);
  Pinned(*panel, car, dt);
}

void RideHud::Guide(GamePanel& panel, const fw::Vehicle* car) {
  if (!pointer_) pointer_ = fw::FindObjectOfType<LookTar>();
  const LookTar* pointer = pointer_.Get();
  const fw::Transform* stop = pointer ? pointer->_Tar.Get() : nullptr;
  fw::Image* arrow = panel.navArrow.Get();
  if (arrow) arrow->GetGameObject()->SetActive(car && stop);
  // Without a car or a stop the texts are emptied, or the last distance would stay on the panel.
  if (!car || !stop) {
    if (fw::Text* t = panel.navDistance.Get()) t->SetText("");
    if (fw::Text* t = panel.navTarget.Get()) t->SetText("");
    return;
  }
  const fw::Transform* body = car->GetTransform();
  const fw::Vector3 from = body->Position(), at = stop->Position();
  const bool drop = IsDropStop(*stop->GetGameObject());
  const fw::Color colour = drop ? fw::Color{0.31f, 0.88f, 0.82f, 1} : fw::Color{1.0f, 0.79f, 0.24f, 1};
  if (arrow) {
    arrow->GetTransform()->SetLocalEulerAngles({0, 0, GuideAngle(body->Forward(), from, at)});
    arrow->color = colour;
  }
  // Height is left out, so a stop 30 m along x and 40 m along z reads 50 even on a slope.
  const float metres = glm::length(fw::Vector3(at.x - from.x, 0, at.z - from.z));
  if (fw::Text* t = panel.navDistance.Get())
    t->SetText(fmt::format("{} {}", static_cast<long>(std::lround(metres)), AdShow::AdFanYi("米", "m")));
  if (fw::Text* t = panel.navTarget.Get()) {
    t->SetText(drop ? AdShow::AdFanYi("送乘客下车", "DROP OFF") : AdShow::AdFanYi("接乘客", "PICK UP"));
    t->color = colour;
  }
}

void RideHud::Stop(GamePanel& panel, float dt) {
  if (bonusFor_ >= 0) {
    bonusFor_ += dt;
    if (fw::Text* bonus = panel.bonusText.Get()) {
      // The text sits on a small plate of its own, which shows and fades with it.
      fw::GameObject* box = bonus->GetGameObject()->Parent();
      // Full until 1.3 s, then down to nothing at 1.8 s: at 1.55 s the fade is 0.5 and the plate's
      // alpha 0.335.
      const float fade = std::clamp((kBonusShown - bonusFor_) / 0.5f, 0.0f, 1.0f);
      if (box) {
        box->SetActive(bonusFor_ < kBonusShown);
        if (auto* plate = box->GetComponent<fw::Image>()) plate->SetAlpha(0.67f * fade);
      }
      bonus->SetText(AdShow::AdFanYi(fmt::format("+{} 秒", static_cast<int>(ParkingManager::kTimeBonus)),
                                     fmt::format("+{} s", static_cast<int>(ParkingManager::kTimeBonus))));
      // A pop as it comes, a fade as it goes.
      const float pop = 1 + 0.35f * std::max(0.0f, 1 - bonusFor_ / 0.25f);
      if (box) box->GetTransform()->SetLocalScale({pop, pop, 1});
      bonus->SetAlpha(fade);
    }
    // Switched off only after the pass above has hidden the plate; later frames skip the block and
    // could not hide it.
    if (bonusFor_ >= kBonusShown) bonusFor_ = -1;
  }
  if (!held_) {
    ShowHudPart(panel.stopStatus, false);
    return;
  }
  heldFor_ += dt;
  // At a drop the ring counts to the win at 1.5 s, not to the car's release at 4 s. The message
  // therefore ends at 1.9 s there and at 4.4 s at a pickup.
  const float hold = pickup_ ? ParkingManager::kHold : ParkingManager::kWinDelay;
  if (coinDue_ && heldFor_ >= kCoinAt) {
    coinDue_ = false;
    BKMusic::Instance().PlaySound("Sounds/Coin");
  }
  if (heldFor_ >= hold + kStatusAfter) {
    held_ = false;
    ShowHudPart(panel.stopStatus, false);
    return;
  }
  ShowHudPart(panel.stopStatus, !ResultShown());
  if (fw::Image* ring = panel.stopRing.Get()) ring->SetFillAmount(heldFor_ / hold);
  if (fw::Text* text = panel.stopText.Get())
    text->SetText(pickup_ ? AdShow::AdFanYi("乘客上车中…", "Passenger boarding…") : AdShow::AdFanYi("到站啦！", "Arrived!"));
}

void RideHud::Edge(GamePanel& panel, const fw::Vehicle* car) {
  bool near = false;
  if (car && !ResultShown()) {
    const fw::Vector3 p = car->GetTransform()->Position();
    // The larger of the two axes makes the limit a square: (120, 120) gives no warning, (0, 128)
    // does.
    near = std::max(std::abs(p.x), std::abs(p.z)) > edgeWarning;
  }
  ShowHudPart(panel.turnBack, near);
}

void RideHud::Pinned(GamePanel& panel, const fw::Vehicle* car, float dt) {
  // Between the two speeds the count is neither raised nor reset, so the hint does not flicker.
  // After 1 s of pushing, creeping at 1 m/s keeps that second, and half a second more of pushing
  // brings the hint. Letting go of the gas while standing keeps it too.
  if (!car || HeldAtStop(*car) || ResultShown() || car->IsReversing() || std::abs(car->Speed()) > kFreeSpeed) {
    pinnedFor_ = 0;
  } else if (car->Throttle() > 0.3f && std::abs(car->Speed()) < kStuckSpeed) {
    pinnedFor_ += dt;
  }
  ShowHudPart(panel.reverseHint, pinnedFor_ >= pinnedSeconds);
}

FW_REGISTER_COMPONENT(RideHud, fw::Component) {
  t.Field("edgeWarning", &RideHud::edgeWarning).Field("pinnedSeconds", &RideHud::pinnedSeconds);
}

}  // namespace fareway
