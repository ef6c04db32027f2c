// Making tweens. Everything of the tween package is reached through this header.
//
//   fw::To(group, [](FadeGroup& g) { return g.Alpha(); }, [](FadeGroup& g, float a) { g.SetAlpha(a); }, 1.0f, 0.3f);
//   fw::DoScale(frame, 1.5f, 0.2f).SetRealTime();
//   fw::KillTweensOf(button);
//
// A tween holds a Ref to its target: once the target is destroyed the tween goes
// (no OnComplete) and never touches it. Getters and setters receive the live target,
// so they need to capture nothing that could dangle.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace fw {

class Transform;

template <class V>
concept TweenValue = std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Vector2> ||
                     std::is_same_v<V, Vector3> || std::is_same_v<V, Vector4> || std::is_same_v<V, Color>;

// Tweens getter(target) to endValue over duration seconds; ints count in whole steps.
template <class T, class Getter, class Setter, class V = std::decay_t<std::invoke_result_t<Getter&, T&>>>
  requires TweenValue<V> && std::is_invocable_v<Setter&, T&, V>
Tween To(Ref<T> target, Getter getter, Setter setter, std::type_identity_t<V> endValue, float duration) {
  if (!target) {
    LogError("tween: To() was given no live target");
    return {};
  }
  auto core = std::make_unique<detail::TargetTween<T, V, Getter, Setter>>(target.Id(), std::move(getter),
                                                                          std::move(setter));
  core->end = endValue;
  core->duration = duration;
  core->target = target.Id();
  return Tween(detail::AddTween(std::move(core)));
}

template <class T, class Getter, class Setter, class V = std::decay_t<std::invoke_result_t<Getter&, T&>>>
  requires std::is_base_of_v<Object, T>
Tween To(T* target, Getter getter, Setter setter, std::type_identity_t<V> endValue, float duration) {
  return To(Ref<T>(target), std::move(getter), std::move(setter), endValue, duration);
}

// A value that belongs to no object (the tween lives until it ends or is killed).
template <class Getter, class Setter, class V = std::decay_t<std::invoke_result_t<Getter&>>>
  requires TweenValue<V> && std::is_invocable_v<Setter&, V>
Tween To(Getter getter, Setter setter, std::type_identity_t<V> endValue, float duration) {
  auto core = std::make_unique<detail::ValueTween<V>>();
  core->get = [getter]() mutable -> V { return V(getter()); };
  core->set = [setter](const V& v) mutable { setter(v); };
  core->end = endValue;
  core->duration = duration;
  return Tween(detail::AddTween(std::move(core)));
}

// Transform shortcuts (local values unless named otherwise; angles in degrees).
Tween DoScale(Transform* transform, Vector3 endValue, float duration);
Tween DoScale(Transform* transform, float endValue, float duration);
Tween DoLocalMove(Transform* transform, Vector3 endValue, float duration);
Tween DoLocalMoveX(Transform* transform, float endValue, float duration);
Tween DoLocalMoveY(Transform* transform, float endValue, float duration);
Tween DoLocalMoveZ(Transform* transform, float endValue, float duration);
Tween DoMove(Transform* transform, Vector3 endValue, float duration);
// To these Euler angles, each the short way round.
Tween DoLocalRotate(Transform* transform, Vector3 eulerDegrees, float duration);
Tween DoRotate(Transform* transform, Vector3 eulerDegrees, float duration);
// By degrees about a world axis from wherever it starts; any angle, several turns too.
Tween DoRotateAround(Transform* transform, Vector3 axis, float degrees, float duration);

// Kills every tween of target (and every sequence driving one); for a game object, the
// tweens of its components too. Returns how many went.
int KillTweensOf(const Object* target, bool complete = false);

}  // namespace fw
