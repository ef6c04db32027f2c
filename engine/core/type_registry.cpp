/*
 * Keeps one TypeInfo per component type, findable by name or by C++ type, and answers questions
 * about inheritance. A TypeInfo refers to its base by type index, which Base looks up in the
 * global registry, so the walks up the chain end at the first base that is not registered.
 */
#include "engine/core/type_registry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace fw {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Register(std::string name, std::type_index type, std::type_index base) {
  if (byName_.count(name) || byType_.count(type)) {
    // Two types under one name would make prefabs ambiguous: a build fault, caught at start.
    std::fprintf(stderr, "component type '%s' is registered twice\n", name.c_str());
    std::abort();
  }
  auto info = std::make_unique<TypeInfo>(name, type, base);
  TypeInfo* raw = info.get();
  // byName_ owns the entry and byType_ borrows it. The name is moved only here, after its last
  // other use.
  byName_.emplace(std::move(name), std::move(info));
  byType_.emplace(type, raw);
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeInfo::Base() const { return TypeRegistry::Global().Find(base_); }

bool TypeInfo::IsA(const TypeInfo& other) const {
  // Comparing addresses is enough because Register admits a type only once. A type counts as its
  // own kind.
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

bool TypeInfo::IsTransform() const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t->type_ == std::type_index(typeid(Transform))) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  // Starts at the most derived type, so a field declared there hides a base's field of the same
  // name.
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& m : t->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  // Own fields come first, then those of each base in turn; a name declared at two levels appears
  // twice.
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->fields_) out.push_back(&f);
  return out;
}

}  // namespace fw
