// Component types known by name: what prefabs and scenes can create, the fields a
// resource can set on them, and the methods a resource can wire to an event.
// Each type registers once, in its .cpp:
//
//   FW_REGISTER_COMPONENT(MainPanel, BasePanel) {
//     t.Field("coinsBtn", &MainPanel::coinsBtn);
//     t.Method("OnPlay", &MainPanel::OnPlay);
//   }
//
// The same table lets the headless runner find "the coinsBtn of MainPanel".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace fw {

class Component;
class GameObject;
class FieldContext;
class Object;

// An error message, or nothing when the value was taken.
using FieldError = std::optional<std::string>;
// While an object tree is copied: the copy of an object inside the tree, or the object
// itself when it is outside.
using Retarget = std::function<Object*(Object*)>;

struct FieldInfo {
  std::string name;
  std::function<FieldError(Component&, const nlohmann::json&, FieldContext&)> read;
  // Objects the field refers to, in order (null entries where unset); empty for values.
  std::function<std::vector<GameObject*>(const Component&)> targets;
  // Copies the value from a component of the same type, references through retarget;
  // empty when the value cannot be read back (a setter without a getter).
  std::function<void(Component& to, const Component& from, const Retarget&)> copy;
  bool isReference = false;
};

struct MethodInfo {
  std::string name;
  // arg is null when the resource gives none. An argument the method cannot take
  // comes back as the error, and the method does not run.
  std::function<FieldError(Component&, const nlohmann::json& arg)> call;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index type, std::type_index base)
      : name_(std::move(name)), type_(type), base_(base) {}

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  const TypeInfo* Base() const;  // null for direct children of Component
  bool IsA(const TypeInfo& other) const;
  bool IsTransform() const;
  bool IsAbstract() const { return !create_; }

  // A new, unattached instance; null for abstract types.
  std::unique_ptr<Component> Create() const { return create_ ? create_() : nullptr; }

  // Looks through the base types too.
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  std::vector<const FieldInfo*> AllFields() const;

  // Registration.
  void SetFactory(std::function<std::unique_ptr<Component>()> create) { create_ = std::move(create); }
  void AddField(FieldInfo field) { fields_.push_back(std::move(field)); }
  FieldInfo& LastField() { return fields_.back(); }
  void AddMethod(MethodInfo method) { methods_.push_back(std::move(method)); }

 private:
  std::string name_;
  std::type_index type_;
  std::type_index base_;
  std::function<std::unique_ptr<Component>()> create_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  TypeInfo& Register(std::string name, std::type_index type, std::type_index base);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Of() const {
    return Find(std::type_index(typeid(T)));
  }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace fw
