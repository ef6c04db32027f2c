/*
 * Reads driving input, turns it into throttle, brake and steer, and passes each to the relay when
 * it differs from the value last sent. Relay finds and caches the component.
 */
#include "engine/desktop/relay_driver.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_input_relay.h"

namespace fw {

VehicleInputRelay* RelayDriver::Relay() {
  if (VehicleInputRelay* r = relay_.Get(); r && r->IsActiveAndEnabled()) return r;
  // Scenes without a car are common (menus): look again only now and then.
  if (searchCooldown_-- > 0) return nullptr;
  // The next 30 calls return null without a search; the one after looks again.
  searchCooldown_ = 30;
  relay_ = Ref<VehicleInputRelay>(FindObjectOfType<VehicleInputRelay>());
  // A new relay has been sent nothing yet, so a key already held differs from 0 and is written at
  // once.
  throttle_ = brake_ = steer_ = 0;
  return relay_.Get();
}

void RelayDriver::Apply(const Input& input) {
  VehicleInputRelay* relay = Relay();
  if (!relay) return;
  const float vertical = input.GetAxis("Vertical");
  const float throttle = std::max(vertical, 0.0f);
  const float brake = input.GetKey(Key::Space) ? 1.0f : std::max(-vertical, 0.0f);
  const float steer = std::clamp(input.GetAxis("Horizontal"), -1.0f, 1.0f);
  if (throttle != throttle_) relay->SetThrottle(throttle);
  if (brake != brake_) relay->SetBrake(brake);
  if (steer != steer_) relay->SetSteer(steer);
  throttle_ = throttle;
  brake_ = brake;
  steer_ = steer;
}

}  // namespace fw
