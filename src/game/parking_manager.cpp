/*
 * Takes one stop zone through a single visit of the car: waiting, the hold, then what a pickup or
 * a drop adds. OnTriggerEnter passes the car to CarEntered, which freezes it, starts Release for
 * the hold, sets the ends of the walk and last of all sets _Move_People; from then on Update walks
 * the passenger for as long as the figure is active. rig_Body carries the frozen car over to
 * Release, and fareDue_ lets PayFare pay once, whether Release or OnDestroy gets there first.
 * Start fills target and TimeIncrement, which the later steps use.
 */
#include "game/parking_manager.h"

#include <fmt/format.h>

#include "core/saturating_add.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/store.h"
#include "engine/vehicle/vehicle.h"
#include "game/figure_animation.h"
#include "game/game_manager.h"
#include "game/mission_result.h"
#include "game/ride_hud.h"
#include "game/time_script.h"

namespace fareway {

namespace {

constexpr float kWalkSpeed = 1;  // units per second
constexpr float kDoorOut = 1.3f;  // metres from the car's middle to where a passenger stands at its door
// At kWalkSpeed 3.6 m takes 3.6 s, which leaves 0.4 s of the 4 s hold. A change to the walking
// speed or to kHold needs this value changed with it.
constexpr float kReach = 3.6f;    // metres a boarding passenger walks at most: in before the hold ends

void CrossFade(fw::GameObject* figure, const char* clip) {
  if (!figure) return;
  if (auto* animation = figure->GetComponent<FigureAnimation>()) animation->CrossFade(clip);
}

}  // namespace

fw::GameObject* ParkingManager::Stop() const { return GetGameObject()->Parent(); }

// Looked up anew on each call and null when the stop has fewer than two children, so callers check
// the result before using it.
fw::GameObject* ParkingManager::Passenger() const {
  const fw::GameObject* stop = Stop();
  return stop && stop->ChildCount() > 1 ? stop->GetChild(1) : nullptr;
}

void ParkingManager::Start() {
  TimeIncrement = fw::FindObjectOfType<TimeScript>();
  if (!TimeIncrement)
    fw::LogError(fmt::format("ParkingManager '{}': no TimeScript in the scene; a pickup adds no time",
                             GetGameObject()->Name()));
  fw::Store& store = fw::Runtime::Current().GetStore();
  // The ride's own earning is set before any stop is reached; TotalEarning changes only in
  // PayFare.
  store.SetInt("Earning", kFare);
  store.Save();
  j = 1;
  const fw::GameObject* stop = Stop();
  if (stop && stop->ChildCount() > 0) {
    target = stop->GetChild(0)->GetTransform();
  } else {
    fw::LogError(fmt::format("ParkingManager '{}': the stop has no walk target (child 0); the passenger stays put",
                             GetGameObject()->Name()));
  }
  if (!Passenger())
    fw::LogError(fmt::format("ParkingManager '{}': the stop has no passenger (child 1)", GetGameObject()->Name()));
}

void ParkingManager::Update() {
  fw::GameObject* passenger = Passenger();
  if (!_Move_People) {
    CrossFade(passenger, "idle1");
    return;
  }
  if (!passenger || !passenger->ActiveInHierarchy()) return;
  CrossFade(passenger, "walk");
  const fw::Transform* to = target.Get();
  if (!to) return;
  fw::Transform* walker = passenger->GetTransform();
  fw::Vector3 ahead = to->Position();
  ahead.y = walker->Position().y;  // a figure turns on the spot, it does not tip over
  // On top of the target there is no direction to look in, so within a millimetre the figure keeps
  // the facing it had. Because ahead was levelled first, the step along Forward stays at the
  // figure's own height.
  if (glm::length(ahead - walker->Position()) > 1e-3f) walker->LookAt(ahead);
  walker->SetPosition(walker->Position() + walker->Forward() * (kWalkSpeed * fw::Time::DeltaTime()));
}

void ParkingManager::OnTriggerEnter(fw::Collider& other) {
  fw::GameObject* entering = other.GetGameObject();
  // The two tags are separate events on the same zone: the car starts the visit, while a figure
  // reaching the zone is hidden, which also ends its walk because Update leaves an inactive
  // passenger alone.
  if (entering->CompareTag("Underside")) CarEntered(other);
  if (entering->CompareTag("People")) entering->SetActive(false);
}

void ParkingManager::CarEntered(fw::Collider& underside) {
  auto* zone = GetComponent<fw::BoxCollider>();
  // The zone switches off with the first entry; entries already on their way from the
  // same physics step find it off.
  if (zone && !zone->Enabled()) return;
  if (zone) zone->SetEnabled(false);

  fw::GameObject* car = underside.GetGameObject()->Parent();
  fw::RigidBody* body = car ? car->GetComponent<fw::RigidBody>() : nullptr;
  if (body) {
    body->SetKinematic(true);
    rig_Body = body;
  } else {
    fw::LogError(fmt::format("ParkingManager '{}': the car that drove in has no RigidBody on its root",
                             GetGameObject()->Name()));
  }
  // Marked as owed before the hold starts, so a scene that goes away during the 4 s still finds
  // the fare due in OnDestroy.
  fareDue_ = true;
  StartCoroutine(Release());
  if (auto* vehicle = car ? car->GetComponent<fw::Vehicle>() : nullptr) {
    vehicle->SetThrottle(0);
    vehicle->SetSteer(0);
  }

  // The exact name picks what follows. A zone with any other name would still hold the car, pay
  // the fare and walk its passenger, but choose no drop stop, add no time and report no win.
  const std::string& name = GetGameObject()->Name();
  if (car) MeetAtDoor(*car, name == "ParkingDrop");
  if (RideHud* hud = fw::FindObjectOfType<RideHud>()) hud->StopReached(name == "Parking");
  if (name == "ParkingDrop") {
    StartCoroutine(Drop());
  } else if (name == "Parking") {
    if (GameManager* manager = fw::FindObjectOfType<GameManager>()) {
      manager->Set_Drop_Stop();
    } else {
      fw::LogError("ParkingManager 'Parking': no GameManager in the scene to choose the drop stop");
    }
    if (TimeScript* timer = TimeIncrement.Get()) timer->time += kTimeBonus;
    for (const auto& marker : GetGameObject()->Children()) marker->SetActive(false);
  }
  _Move_People = true;
}

void ParkingManager::MeetAtDoor(const fw::GameObject& car, bool drop) {
  fw::GameObject* passenger = Passenger();
  fw::Transform* walkTo = target.Get();
  if (!passenger || !walkTo || !passenger->ActiveInHierarchy()) return;
  const fw::Transform* body = car.GetTransform();
  fw::Transform* figure = passenger->GetTransform();
  // The door on the side the passenger waits on.
  const fw::Vector3 right = body->Right();
  // The sign of the offset along the car's right picks the door: a passenger 3 m to the right
  // gives +1 and a door 1.3 m right of the middle, one on the left gives -1. A passenger exactly
  // in line counts as right.
  const float side = glm::dot(figure->Position() - body->Position(), right) >= 0 ? 1.0f : -1.0f;
  fw::Vector3 door = body->Position() + right * (side * kDoorOut);
  door.y = figure->Position().y;
  // The order matters at a drop: the walk target takes the figure's place before the figure moves
  // to the door. The other way round both would end up at the door and there would be no way to
  // walk.
  if (drop) {
    // Out of the car and back to where the figure stood, on the pavement.
    walkTo->SetPosition(figure->Position());
    figure->SetPosition(door);
  } else {
    const fw::Vector3 way = door - figure->Position();
    const float length = glm::length(way);
    // A door 5 m away is beyond reach, so the way is scaled by 3.6 / 5 = 0.72 and the target lies
    // 3.6 m along it; a door 1.7 m away is used as it is.
    walkTo->SetPosition(length > kReach ? figure->Position() + way * (kReach / length) : door);
  }
}

fw::Coroutine ParkingManager::Release() {
  co_await fw::WaitSeconds(kHold);
  PayFare();
  if (fw::RigidBody* body = rig_Body.Get()) body->SetKinematic(false);
}

void ParkingManager::PayFare() {
  // The flag is cleared before the store is touched, so a second call, such as OnDestroy after a
  // finished hold, adds nothing.
  if (!fareDue_) return;
  fareDue_ = false;
  fw::Store& store = fw::Runtime::Current().GetStore();
  // A plain + would overflow once the total comes near the limit of int. A store without a total
  // yet counts from 0.
  store.SetInt("TotalEarning", SaturatingAdd(store.GetInt("TotalEarning", 0), kFare));
  store.SetInt("Earning", kFare);
  store.Save();
}

// Leaving the ride ends the hold with the scene; the fare it was holding is still
// the player's.
void ParkingManager::OnDestroy() { PayFare(); }

fw::Coroutine ParkingManager::Drop() {
  for (;;) {
    co_await fw::WaitSeconds(kWinDelay);
    // Start left j at 1, so the first wait of 1.5 s brings it to 2 and wins. That is earlier than
    // the end of the 4 s hold, so the fare of a drop is paid after the win is reported, by Release
    // or by OnDestroy.
    j = j + 1;
    if (j >= 2) {
      j = 0;
      ReportWin();
      co_return;
    }
    const fw::GameObject* stop = Stop();
    if (stop && static_cast<size_t>(j) < stop->ChildCount()) stop->GetChild(static_cast<size_t>(j))->SetActive(true);
  }
}

FW_REGISTER_COMPONENT(ParkingManager, fw::Component) {
  t.Field("target", &ParkingManager::target)
      .Field("_Move_People", &ParkingManager::_Move_People)
      .Field("j", &ParkingManager::j)
      .Field("rig_Body", &ParkingManager::rig_Body)
      .Field("TimeIncrement", &ParkingManager::TimeIncrement);
}

}  // namespace fareway
