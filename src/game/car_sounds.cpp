#include "game/car_sounds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "core/brawn_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/reflect.h"
#include "engine/scene/resources.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_state.h"
#include "game/mission_result.h"

namespace fareway {

namespace {

constexpr const char* kEngineLoops[3] = {"Sounds/EngineLow", "Sounds/EngineMid", "Sounds/EngineHigh"};
constexpr float kEngineVolume = 0.35f;
constexpr float kSquealGap = 0.9f;  // a squeal lasts about this long
constexpr float kThumpGap = 0.3f;

}  // namespace

std::array<float, 3> CarSounds::EngineMix(float speed, float topSpeed) {
  // 0 at a standstill, 2 at top speed; each loop peaks at its own point and hands
  // over to the next one in a straight line.
  const float at = std::clamp(std::abs(speed) / std::max(topSpeed, 0.1f), 0.0f, 1.0f) * 2;
  std::array<float, 3> mix{};
  for (int i = 0; i < 3; ++i) mix[static_cast<size_t>(i)] = std::max(0.0f, 1 - std::abs(at - static_cast<float>(i)));
  return mix;
}

fw::AudioSource* CarSounds::Voice(const char* clip, bool loop) {
  fw::GameObject* voice = fw::GameObject::Create(clip + std::string_view("Sounds/").size(), GetGameObject());
  auto* source = voice->AddComponent<fw::AudioSource>();
  source->playOnAwake = false;
  source->loop = loop;
  source->volume = 0;
  source->clip = fw::LoadResource<fw::AudioClip>(clip);
  return source;
}

void CarSounds::Start() {
  for (size_t i = 0; i < engine_.size(); ++i) {
    fw::AudioSource* source = Voice(kEngineLoops[i], true);
    if (source->clip) source->Play();
    engine_[i] = source;
  }
  squeal_ = Voice("Sounds/TyreSqueal", false);
  thump_ = Voice("Sounds/Thump", false);
}

void CarSounds::Sound(const fw::Ref<fw::AudioSource>& voice, float volume) {
  fw::AudioSource* source = voice.Get();
  if (!source || !source->clip) return;
  source->volume = BrawnManager::Instance().SoundValue() * volume;
  source->Play();
}

void CarSounds::Update() {
  if (!car_) car_ = fw::DrivenVehicle();
  const fw::Vehicle* car = car_.Get();
  const fw::RigidBody* body = car ? car->Body() : nullptr;
  const float dt = fw::Time::DeltaTime();
  const bool quiet = !body || ResultShown() || dt <= 0;  // no hum over a result or a pause
  const float speed = car ? car->Speed() : 0;
  const float level = quiet ? 0 : BrawnManager::Instance().SoundValue() * kEngineVolume *
                                      (0.55f + 0.45f * std::clamp(car->Throttle(), 0.0f, 1.0f));
  const auto mix = EngineMix(speed, topSpeed);
  for (size_t i = 0; i < engine_.size(); ++i)
    if (fw::AudioSource* source = engine_[i].Get()) source->volume = level * mix[i];

  squealWait_ = std::max(0.0f, squealWait_ - dt);
  thumpWait_ = std::max(0.0f, thumpWait_ - dt);
  if (quiet || body->IsKinematic()) {
    hadVelocity_ = false;  // a hold stops the car dead: no thump for that
    return;
  }
  const fw::Vector3 velocity = body->Velocity();
  const fw::Transform* frame = car->GetTransform();
  const float slip = std::abs(glm::dot(velocity, frame->Right()));
  // How hard the car is being thrown round the turn: speed times how fast it turns.
  const float cornering = std::abs(speed * glm::radians(body->AngularVelocity().y));
  if ((slip > squealSlip || cornering > squealCornering) && squealWait_ <= 0) {
    squealWait_ = kSquealGap;
    Sound(squeal_, 0.6f);
  }
  if (hadVelocity_) {
    // The brakes take off at most a few tenths of a m/s a frame; anything far beyond
    // that is the car meeting something.
    const float change = glm::length(fw::Vector3(velocity.x - lastVelocity_.x, 0, velocity.z - lastVelocity_.z));
    if (change > thumpChange && thumpWait_ <= 0) {
      thumpWait_ = kThumpGap;
      Sound(thump_, std::clamp(change / (4 * thumpChange), 0.25f, 1.0f));
    }
  }
  lastVelocity_ = velocity;
  hadVelocity_ = true;
}

FW_REGISTER_COMPONENT(CarSounds, fw::Component) {
  t.Field("topSpeed", &CarSounds::topSpeed)
      .Field("squealSlip", &CarSounds::squealSlip)
      .Field("squealCornering", &CarSounds::squealCornering)
      .Field("thumpChange", &CarSounds::thumpChange);
}

}  // namespace fareway
