/*
 * Moves the character in two steps a frame: first along the ground by the axes, then up or down to
 * the ground height found ahead. Start must have found the CharacterController, since Update does
 * nothing without it.
 */
#include "game/player_control.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"
#include "engine/scene/runtime.h"
#include "engine/physics/physics_world.h"

namespace fareway {

void PlayerControl::Start() {
  // The speed set in the scene becomes the one to return to, replacing whatever walk held.
  walk = speed;
  characterController = GetComponent<fw::CharacterController>();
  if (!characterController)
    fw::LogError(fmt::format("PlayerControl '{}': no CharacterController on the object; it cannot walk",
                             GetGameObject()->Name()));
}

void PlayerControl::Update() {
  fw::CharacterController* controller = characterController.Get();
  if (!controller) return;
  const fw::Input& input = fw::GetInput();
  const float v = input.GetAxis("Vertical");
  const float h = input.GetAxis("Horizontal");
  if (input.GetKeyDown(fw::Key::LeftShift)) {
    // With speed 10 and run 1.5 the frame of the key press moves at 15; the next frame without a
    // press is back at 10.
    speed = speed * run;
  } else {
    speed = walk;
  }
  const fw::Transform* self = GetTransform();
  dir = self->Forward() * v + self->Right() * h;
  controller->Move(dir * speed * fw::Time::DeltaTime());

  rayOrigin = self->Position() + self->Forward() * 2.0f;
  ray = Ray{rayOrigin, {0, -1, 0}};
  const auto hit = fw::Raycast(ray.origin, ray.direction);
  // Nothing below: the probe's point counts as the origin, so the character heads for height 0.
  const fw::Vector3 point = hit ? hit->point : fw::Vector3(0, 0, 0);
  // The whole height difference is made up in one move, without the frame time: ground at 0.5
  // under a character at 2 gives -1.5.
  dirY.y = point.y - self->Position().y;
  controller->Move(dirY);
}

FW_REGISTER_COMPONENT(PlayerControl, fw::Component) {
  t.Field("walk", &PlayerControl::walk)
      .Field("run", &PlayerControl::run)
      .Field("speed", &PlayerControl::speed)
      .Field("characterController", &PlayerControl::characterController);
}

}  // namespace fareway
