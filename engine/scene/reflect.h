// How resource values become component fields. FieldTraits<T> reads a JSON value into
// a field of type T; the ones below cover numbers, strings, vectors, colours, enums,
// lists, references to objects and components of the same prefab (by path), resources
// (by resource path) and events (calls to registered methods of other objects).
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/scene/resources.h"

namespace fw {

// What a field reader may ask of the prefab being built.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual const std::string& File() const = 0;
  // Runs apply with the object at path (relative to the prefab root, or a scene
  // root's name first in a scene) once every object exists; null when none is there.
  virtual void ResolveLater(std::string path, std::function<FieldError(GameObject*)> apply) = 0;
};

template <class T, class Enable = void>
struct FieldTraits;  // no reader for this type: registering such a field fails to compile

// Whether a field of type T refers to objects (and so can be followed by automation).
template <class T>
constexpr bool IsReferenceField() {
  if constexpr (requires { FieldTraits<T>::isReference; }) {
    return FieldTraits<T>::isReference;
  } else {
    return false;
  }
}

// A field's value copied from an original to its copy: by the traits' own Copy where
// there is one (references, events), else by assignment.
template <class T>
void CopyField(const T& from, T& to, const Retarget& retarget) {
  if constexpr (requires { FieldTraits<T>::Copy(from, to, retarget); }) {
    FieldTraits<T>::Copy(from, to, retarget);
  } else {
    to = from;
  }
}

namespace detail {
inline FieldError TypeError(const nlohmann::json& v, std::string_view expected) {
  return fmt::format("expected {}, got {}", expected, v.type_name());
}
template <size_t N>
FieldError ReadFloats(const nlohmann::json& v, float (&out)[N], size_t minCount) {
  if (!v.is_array() || v.size() < minCount || v.size() > N)
    return fmt::format("expected an array of {} numbers", minCount == N ? std::to_string(N)
                                                                         : fmt::format("{} to {}", minCount, N));
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return TypeError(v[i], "a number");
    out[i] = v[i].get<float>();
  }
  return std::nullopt;
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static FieldError Read(const nlohmann::json& v, bool& out, FieldContext&) {
    if (!v.is_boolean()) return detail::TypeError(v, "true or false");
    out = v.get<bool>();
    return std::nullopt;
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static FieldError Read(const nlohmann::json& v, T& out, FieldContext&) {
    if (v.is_number_integer()) {
      out = v.get<T>();
      return std::nullopt;
    }
    if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) {
      out = static_cast<T>(v.get<double>());
      return std::nullopt;
    }
    return detail::TypeError(v, "a whole number");
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static FieldError Read(const nlohmann::json& v, T& out, FieldContext&) {
    if (!v.is_number()) return detail::TypeError(v, "a number");
    out = v.get<T>();
    return std::nullopt;
  }
};

template <>
struct FieldTraits<std::string> {
  static FieldError Read(const nlohmann::json& v, std::string& out, FieldContext&) {
    if (!v.is_string()) return detail::TypeError(v, "a string");
    out = v.get<std::string>();
    return std::nullopt;
  }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  static FieldError Read(const nlohmann::json& v, glm::vec<N, float, glm::defaultp>& out, FieldContext&) {
    float f[N];
    if (auto e = detail::ReadFloats<N>(v, f, N)) return e;
    for (int i = 0; i < N; ++i) out[i] = f[i];
    return std::nullopt;
  }
};

// [x, y, z] Euler degrees, or [x, y, z, w].
template <>
struct FieldTraits<Quaternion> {
  static FieldError Read(const nlohmann::json& v, Quaternion& out, FieldContext&) {
    float f[4] = {0, 0, 0, 1};
    if (auto e = detail::ReadFloats<4>(v, f, 3)) return e;
    out = v.size() == 3 ? EulerDegrees({f[0], f[1], f[2]}) : Quaternion(f[3], f[0], f[1], f[2]);
    return std::nullopt;
  }
};

// [r, g, b] or [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
FieldError ReadColor(const nlohmann::json& v, Color& out);
template <>
struct FieldTraits<Color> {
  static FieldError Read(const nlohmann::json& v, Color& out, FieldContext&) { return ReadColor(v, out); }
};

// Enums read as a whole number, or as a name when the enum has an FwEnumNames overload:
//   inline auto FwEnumNames(Language) { return std::array{std::pair{"English", Language::English}, ...}; }
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static FieldError Read(const nlohmann::json& v, E& out, FieldContext&) {
    if (v.is_number_integer()) {
      out = static_cast<E>(v.get<int>());
      return std::nullopt;
    }
    if constexpr (requires { FwEnumNames(E{}); }) {
      if (v.is_string()) {
        for (const auto& [name, value] : FwEnumNames(E{})) {
          if (v.get<std::string>() == name) {
            out = value;
            return std::nullopt;
          }
        }
        return fmt::format("unknown name '{}'", v.get<std::string>());
      }
    }
    return detail::TypeError(v, "an enum value");
  }
};

template <>
struct FieldTraits<Ref<GameObject>> {
  static constexpr bool isReference = true;
  static FieldError Read(const nlohmann::json& v, Ref<GameObject>& out, FieldContext& ctx) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return detail::TypeError(v, "an object path");
    ctx.ResolveLater(v.get<std::string>(), [&out](GameObject* target) -> FieldError {
      out = target;
      return std::nullopt;
    });
    return std::nullopt;
  }
  static GameObject* Target(const Ref<GameObject>& r) { return r.Get(); }
  static void Copy(const Ref<GameObject>& from, Ref<GameObject>& to, const Retarget& retarget) {
    to = from;
    if (GameObject* o = from.Get()) to = static_cast<GameObject*>(retarget(o));
  }
};

template <class T>
struct FieldTraits<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr bool isReference = true;
  static FieldError Read(const nlohmann::json& v, Ref<T>& out, FieldContext& ctx) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) return detail::TypeError(v, "an object path");
    ctx.ResolveLater(v.get<std::string>(), [&out](GameObject* target) -> FieldError {
      T* c = target->GetComponent<T>();
      if (!c) return fmt::format("object '{}' has no component of the field's type", target->Name());
      out = c;
      return std::nullopt;
    });
    return std::nullopt;
  }
  static GameObject* Target(const Ref<T>& r) { return r ? r->GetGameObject() : nullptr; }
  static void Copy(const Ref<T>& from, Ref<T>& to, const Retarget& retarget) {
    to = from;
    if (T* c = from.Get()) to = dynamic_cast<T*>(retarget(c));
  }
};

// A resource by its path ("Textures/Coin", "Sounds/Button"); null leaves it unset.
template <class R>
struct FieldTraits<std::shared_ptr<const R>> {
  static FieldError Read(const nlohmann::json& v, std::shared_ptr<const R>& out, FieldContext&) {
    if (v.is_null()) {
      out = nullptr;
      return std::nullopt;
    }
    if (!v.is_string()) return detail::TypeError(v, "a resource path");
    out = LoadResource<R>(v.get<std::string>());  // a missing resource logs its own error
    return std::nullopt;
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static constexpr bool isReference = IsReferenceField<T>();
  static FieldError Read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
    if (!v.is_array()) return detail::TypeError(v, "a list");
    out.assign(v.size(), T{});  // sized once: references resolve into these slots later
    for (size_t i = 0; i < v.size(); ++i) {
      if (auto e = FieldTraits<T>::Read(v[i], out[i], ctx)) return fmt::format("entry {}: {}", i, *e);
    }
    return std::nullopt;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const Retarget& retarget) {
    if constexpr (requires(const T& a, T& b) { FieldTraits<T>::Copy(a, b, retarget); }) {
      to.assign(from.size(), T{});
      for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], retarget);
    } else {
      to = from;
    }
  }
};

// [{"target": "Path/To/Object", "method": "GamePanel.OnBrakeDown", "arg": 1}, ...]
FieldError ReadEvent(const nlohmann::json& v, Event& out, FieldContext& ctx);
template <>
struct FieldTraits<Event> {
  static FieldError Read(const nlohmann::json& v, Event& out, FieldContext& ctx) { return ReadEvent(v, out, ctx); }
  // The resource calls only: listeners added in code belong to the original.
  static void Copy(const Event& from, Event& to, const Retarget& retarget) { to.CopyPersistentCalls(from, retarget); }
};

// ---------------------------------------------------------------------------------

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F C::*member) {
    FieldInfo field;
    field.name = std::move(name);
    field.read = [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
      return FieldTraits<F>::Read(v, static_cast<C&>(c).*member, ctx);
    };
    field.copy = [member](Component& to, const Component& from, const Retarget& retarget) {
      CopyField(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, retarget);
    };
    if constexpr (IsReferenceField<F>()) {
      field.isReference = true;
      field.targets = [member](const Component& c) {
        std::vector<GameObject*> out;
        const F& value = static_cast<const C&>(c).*member;
        if constexpr (requires { FieldTraits<F>::Target(value); }) {
          out.push_back(FieldTraits<F>::Target(value));
        } else {
          for (const auto& item : value) out.push_back(FieldTraits<typename F::value_type>::Target(item));
        }
        return out;
      };
    }
    info_.AddField(std::move(field));
    return *this;
  }

  // A resource value handed to a setter (private state, values with side effects).
  template <class V>
  TypeBuilder& Setter(std::string name, void (C::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    static_assert(!IsReferenceField<Value>(), "references are fields, not setters");
    FieldInfo field;
    field.name = std::move(name);
    field.read = [setter](Component& c, const nlohmann::json& v, FieldContext& ctx) -> FieldError {
      Value value{};
      if (auto e = FieldTraits<Value>::Read(v, value, ctx)) return e;
      (static_cast<C&>(c).*setter)(value);
      return std::nullopt;
    };
    info_.AddField(std::move(field));
    return *this;
  }
  // The same, with the getter that lets a copy of the object take the value too.
  template <class V, class G>
  TypeBuilder& Setter(std::string name, void (C::*setter)(V), G (C::*getter)() const) {
    Setter(std::move(name), setter);
    info_.LastField().copy = [setter, getter](Component& to, const Component& from, const Retarget&) {
      (static_cast<C&>(to).*setter)((static_cast<const C&>(from).*getter)());
    };
    return *this;
  }

  // A method a resource can wire to an event: void M(), or void M(A) with A a bool,
  // number or string taken from the call's "arg".
  template <class R>
  TypeBuilder& Method(std::string name, R (C::*method)()) {
    info_.AddMethod({std::move(name), [method](Component& c, const nlohmann::json&) -> FieldError {
                       (static_cast<C&>(c).*method)();
                       return std::nullopt;
                     }});
    return *this;
  }
  template <class R, class A>
  TypeBuilder& Method(std::string name, R (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.AddMethod({std::move(name), [method](Component& c, const nlohmann::json& arg) -> FieldError {
                       Arg value{};
                       // Only the argument's conversion is guarded: what the method throws is its own.
                       try {
                         if (!arg.is_null()) value = arg.get<Arg>();
                       } catch (const nlohmann::json::exception& e) {
                         return e.what();
                       }
                       (static_cast<C&>(c).*method)(std::move(value));
                       return std::nullopt;
                     }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Runs a registered method on c. An argument the method cannot take is logged as one
// error line ("Type.Method could not read its argument: ..."), the method does not
// run, and false comes back. Events, host callbacks and the host receiver call this.
bool CallMethod(Component& c, const MethodInfo& method, const nlohmann::json& arg);

template <class C, class Base>
bool RegisterComponent(const char* name, void (*reflect)(TypeBuilder<C>&)) {
  static_assert(std::is_base_of_v<Base, C> && std::is_base_of_v<Component, Base>);
  TypeInfo& info = TypeRegistry::Global().Register(name, typeid(C), typeid(Base));
  if constexpr (!std::is_abstract_v<C>) {
    info.SetFactory([]() -> std::unique_ptr<Component> { return NewComponent<C>(); });
  }
  TypeBuilder<C> builder(info);
  reflect(builder);
  return true;
}

}  // namespace fw

// Registers Type (derived from Base) under its own name; the block that follows
// declares its resource fields and methods through `t`.
#define FW_REGISTER_COMPONENT(Type, Base)                                                    \
  static void FwReflect_##Type(::fw::TypeBuilder<Type>& t);                                 \
  [[maybe_unused]] static const bool fwRegistered_##Type =                                  \
      ::fw::RegisterComponent<Type, Base>(#Type, &FwReflect_##Type);                        \
  static void FwReflect_##Type([[maybe_unused]] ::fw::TypeBuilder<Type>& t)
