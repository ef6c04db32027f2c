/*
 * Steers an object round the children of WPSObj: Start picks the child numbered i, Update turns
 * towards Target and steps forward, and OnTriggerEnter advances i and looks the child up again. A
 * failed lookup leaves Target null, and Update then stands still.
 */
#include "game/wps_manager.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace fareway {

namespace {
constexpr float kSpeed = 5;  // units per second
}

fw::Transform* WPSManager::Waypoint(int index) const {
  const fw::GameObject* path = WPSObj.Get();
  if (!path) {
    fw::LogError(fmt::format("WPSManager '{}': WPSObj is not set; it stays where it is", GetGameObject()->Name()));
    return nullptr;
  }
  if (index < 0 || static_cast<size_t>(index) >= path->ChildCount()) {
    fw::LogError(fmt::format("WPSManager '{}': no waypoint {} under '{}' (it has {})", GetGameObject()->Name(), index,
                             path->Name(), path->ChildCount()));
    return nullptr;
  }
  return path->GetChild(static_cast<size_t>(index))->GetTransform();
}

// Replaces whatever Target the scene data held.
void WPSManager::Start() { Target = Waypoint(i); }

void WPSManager::Update() {
  const fw::Transform* target = Target.Get();
  if (!target) return;
  fw::Transform* self = GetTransform();
  // LookAt needs a direction, and there is next to none when the two positions coincide; the old
  // heading is kept.
  if (glm::length(target->Position() - self->Position()) > 1e-3f) self->LookAt(target->Position());
  self->SetPosition(self->Position() + self->Forward() * (kSpeed * fw::Time::DeltaTime()));
}

void WPSManager::OnTriggerEnter(fw::Collider& other) {
  if (!other.GetGameObject()->CompareTag("WP")) return;
  const fw::GameObject* path = WPSObj.Get();
  const int count = path ? static_cast<int>(path->ChildCount()) : 0;
  // With 4 waypoints, 2 goes to 3 and 3 goes to 0; without a path count is 0, so i becomes 0 and
  // the lookup fails.
  i = i < count - 1 ? i + 1 : 0;
  Target = Waypoint(i);
}

FW_REGISTER_COMPONENT(WPSManager, fw::Component) {
  t.Field("WPSObj", &WPSManager::WPSObj).Field("i", &WPSManager::i).Field("Target", &WPSManager::Target);
}

}  // namespace fareway
