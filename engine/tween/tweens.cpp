/*
 * Makes tweens that drive a transform's scale, position or rotation and hands them over to be run.
 * Each shortcut turns a null transform into an error line and an empty Tween. Scale and moves go
 * through To() with a getter and setter for one value, while rotations fill in a tween core by
 * hand because they need their own way of taking the start or applying progress. No start value is
 * read here; that waits for Capture. KillTweensOf goes the other way, from an object to the tweens
 * on it and its components.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/core/transform.h"

namespace fw {

namespace {

bool Check(const Transform* t, std::string_view what) {
  if (t) return true;
  LogError(fmt::format("tween: {} was given no transform", what));
  return false;
}

// Euler angles the short way round: the end is moved to within 180 degrees of the
// start, per axis, when the start is taken.
class EulerTween final : public detail::ValueTween<Vector3> {
 protected:
  void Capture() override {
    start = get();
    for (int i = 0; i < 3; ++i) {
      // fmod keeps the sign of its first argument and stays under a full turn, so one correction
      // of 360 is enough. From 350 to 10: delta -340 becomes 20 and the end 370. From 10 to 350:
      // 340 becomes -20 and the end -10. Exactly 180 either way is left as it is.
      float delta = std::fmod(end[i] - start[i], 360.0f);
      if (delta > 180) delta -= 360;
      if (delta < -180) delta += 360;
      // The end may leave the 0 to 360 range but is still the same angle, so a later capture from
      // another start works too.
      end[i] = start[i] + delta;
    }
  }
};

Tween Rotate(Transform* t, Vector3 euler, float duration, bool world) {
  // The lambdas hold the Ref, not the raw pointer: once the transform is gone the getter gives
  // zero and the setter does nothing.
  Ref<Transform> target(t);
  auto core = std::make_unique<EulerTween>();
  core->get = [target, world]() {
    Transform* tr = target.Get();
    return tr ? (world ? tr->EulerAngles() : tr->LocalEulerAngles()) : Vector3(0);
  };
  core->set = [target, world](const Vector3& v) {
    if (Transform* tr = target.Get()) world ? tr->SetEulerAngles(v) : tr->SetLocalEulerAngles(v);
  };
  core->end = euler;
  core->duration = duration;
  // The getter and setter hide which object they work on, so its id is given separately.
  core->target = target.Id();
  return Tween(detail::AddTween(std::move(core)));
}

// Turns by an angle instead of blending two rotations, which could not tell two full turns from
// none: with 720 degrees, progress 0.25 is a half turn.
class RotateAroundTween final : public detail::TweenCore {
 public:
  Ref<Transform> transform;
  Vector3 axis{0, 0, 1};
  float degrees = 0;

 protected:
  void Capture() override {
    if (Transform* t = transform.Get()) start_ = t->Rotation();
  }
  void Apply(float progress) override {
    // Worked out from the captured start each time, so rounding does not build up from frame to
    // frame. The turn stands on the left, which makes the axis a world axis.
    if (Transform* t = transform.Get()) t->SetRotation(AngleAxisDegrees(degrees * progress, axis) * start_);
  }

 private:
  Quaternion start_{1, 0, 0, 0};
};

}  // namespace

Tween DoScale(Transform* t, Vector3 end, float duration) {
  if (!Check(t, "DoScale")) return {};
  return To(t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, Vector3 v) { x.SetLocalScale(v); },
            end, duration);
}

Tween DoScale(Transform* t, float end, float duration) { return DoScale(t, Vector3(end), duration); }

Tween DoLocalMove(Transform* t, Vector3 end, float duration) {
  if (!Check(t, "DoLocalMove")) return {};
  return To(
      t, [](Transform& x) { return x.LocalPosition(); },
      [](Transform& x, Vector3 v) { x.SetLocalPosition(v); }, end, duration);
}

namespace {
// The setter reads the position afresh and replaces one component, so tweens on different axes of
// the same transform can run together without undoing each other.
Tween MoveAxis(Transform* t, int axis, float end, float duration, std::string_view what) {
  if (!Check(t, what)) return {};
  return To(
      t, [axis](Transform& x) { return x.LocalPosition()[axis]; },
      [axis](Transform& x, float v) {
        Vector3 p = x.LocalPosition();
        p[axis] = v;
        x.SetLocalPosition(p);
      },
      end, duration);
}
}  // namespace

Tween DoLocalMoveX(Transform* t, float end, float duration) { return MoveAxis(t, 0, end, duration, "DoLocalMoveX"); }
Tween DoLocalMoveY(Transform* t, float end, float duration) { return MoveAxis(t, 1, end, duration, "DoLocalMoveY"); }
Tween DoLocalMoveZ(Transform* t, float end, float duration) { return MoveAxis(t, 2, end, duration, "DoLocalMoveZ"); }

Tween DoMove(Transform* t, Vector3 end, float duration) {
  if (!Check(t, "DoMove")) return {};
  return To(
      t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vector3 v) { x.SetPosition(v); }, end,
      duration);
}

Tween DoLocalRotate(Transform* t, Vector3 euler, float duration) {
  if (!Check(t, "DoLocalRotate")) return {};
  return Rotate(t, euler, duration, false);
}

Tween DoRotate(Transform* t, Vector3 euler, float duration) {
  if (!Check(t, "DoRotate")) return {};
  return Rotate(t, euler, duration, true);
}

Tween DoRotateAround(Transform* t, Vector3 axis, float degrees, float duration) {
  if (!Check(t, "DoRotateAround")) return {};
  // A vector this short has no usable direction, and normalizing a zero one would put NaN into the
  // rotation.
  if (glm::length(axis) < 1e-6f) {
    LogError("tween: DoRotateAround was given a zero axis");
    return {};
  }
  auto core = std::make_unique<RotateAroundTween>();
  core->transform = t;
  core->axis = glm::normalize(axis);
  core->degrees = degrees;
  core->duration = duration;
  core->target = t->Id();
  return Tween(detail::AddTween(std::move(core)));
}

int KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  // With no runtime or no tween manager there is nothing to kill, so the answer is 0 and neither
  // is created for the question.
  Runtime* rt = Runtime::CurrentOrNull();
  TweenManager* m = rt ? rt->Find<TweenManager>() : nullptr;
  if (!m) return 0;
  int killed = m->KillTweensOf(target->Id(), complete);
  // An object's tweens are mostly on its transform or other components.
  if (const auto* go = dynamic_cast<const GameObject*>(target)) {
    std::vector<ObjectId> parts;  // OnKill callbacks may add components
    for (const auto& c : go->Components()) parts.push_back(c->Id());
    // A sequence driving several components is counted once: the first kill takes it, and later
    // passes skip killed tweens.
    for (ObjectId id : parts) killed += m->KillTweensOf(id, complete);
  }
  return killed;
}

}  // namespace fw
