/*
 * Rates the garage's cars and moves three bars towards the ratings of the one on show. Update
 * looks for the first active train, recomputes the targets through RateCar and StatBars only when
 * that index changes, and moves the fill amounts a little each frame. It depends on the garage
 * keeping one train active at a time.
 */
#include "ui/shops/car_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/reflect.h"
#include "engine/vehicle/vehicle.h"
#include "scenes/garage_scene.h"
#include "ui/shops/train_item.h"

namespace fareway {

CarRatings RateCar(const fw::Vehicle& vehicle) {
  const fw::RigidBody* body = vehicle.GetGameObject()->GetComponent<fw::RigidBody>();
  // A missing body or a mass that is not positive counts as 1, which avoids a division by zero. A
  // force of 12000 on a mass of 1500 gives 8.
  const float mass = body && body->mass > 0 ? body->mass : 1;
  return {vehicle.maxSpeed, vehicle.engineForce / mass,
          vehicle.tireGrip * (vehicle.maxSteerAngle / 35.0f) * (vehicle.steerSpeed / 200.0f)};
}

std::array<float, 3> StatBars(const CarRatings& car, const std::vector<CarRatings>& all) {
  auto bar = [&](float CarRatings::*value) {
    // Starting from the car itself keeps the share at 1 or below even if the list is empty or
    // lacks this car. A speed of 150 against a best of 200 gives 0.75, while 10 against 200 gives
    // 0.05 and is raised to 0.08.
    float best = car.*value;
    for (const CarRatings& other : all) best = std::max(best, other.*value);
    if (!(best > 0) || !std::isfinite(best)) return CarStats::kMinBar;
    return std::clamp(car.*value / best, CarStats::kMinBar, 1.0f);
  };
  return {bar(&CarRatings::speed), bar(&CarRatings::acceleration), bar(&CarRatings::handling)};
}

void CarStats::Update() {
  if (!scene_) scene_ = fw::FindObjectOfType<GarageScene>();
  const GarageScene* scene = scene_.Get();
  if (!scene) return;
  int index = -1;
  for (size_t i = 0; i < scene->trains.size() && index < 0; ++i)
    if (const fw::GameObject* go = scene->trains[i].Get(); go && go->ActiveSelf()) index = static_cast<int>(i);
  // shown_ starts at -2, so the first pass differs even from -1 and sets the targets.
  if (index != shown_) {
    shown_ = index;
    const fw::Vehicle* shown = scene->ShownVehicle();
    if (shown) {
      // The search includes inactive children, because the cars not on show are inactive and must
      // still count towards the best values.
      std::vector<CarRatings> all;
      for (const auto& train : scene->trains)
        if (const fw::GameObject* go = train.Get())
          if (const auto* car = go->GetComponentInChildren<fw::Vehicle>(true)) all.push_back(RateCar(*car));
      target_ = StatBars(RateCar(*shown), all);
    } else {
      target_ = {0, 0, 0};
    }
  }
  // The step is a share of the full bar: 0.016 s with a glideTime of 0.25 moves 0.064 per frame,
  // so shorter distances finish sooner. Unscaled time keeps the bars moving when the game's time
  // scale is 0, and a glideTime of 0 makes them jump.
  const float step = glideTime > 0 ? fw::Time::UnscaledDeltaTime() / glideTime : 1.0f;
  const std::array<fw::Image*, 3> bars{speedBar.Get(), accelerationBar.Get(), handlingBar.Get()};
  for (size_t i = 0; i < bars.size(); ++i) {
    if (!bars[i]) continue;
    const float now = bars[i]->FillAmount();
    const float to = target_[i];
    // Within one step of the target the bar takes the exact value, so it neither overshoots nor
    // trembles around it.
    bars[i]->SetFillAmount(std::abs(to - now) <= step ? to : now + std::copysign(step, to - now));
  }
}

FW_REGISTER_COMPONENT(CarStats, fw::Component) {
  t.Field("speedBar", &CarStats::speedBar)
      .Field("accelerationBar", &CarStats::accelerationBar)
      .Field("handlingBar", &CarStats::handlingBar)
      .Field("glideTime", &CarStats::glideTime);
}

}  // namespace fareway
