// A game object: name, tag, active flag, ordered children and components. The first
// component is always its transform (a Transform, or a RectTransform for UI).
//
// Objects are created with GameObject::Create or from prefabs (Instantiate) and
// destroyed with fw::Destroy, which takes effect at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace fw {

class Collider;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new active object under parent (or at the root of the scene).
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy was called on this object or one of its parents.
  bool IsDestroyPending() const { return destroyPending_; }
  bool IsKeptAcrossLoads() const;

  Transform* GetTransform() const { return static_cast<Transform*>(components_.front().get()); }

  // Hierarchy. The last child is drawn on top.
  GameObject* Parent() const { return parent_; }
  GameObject* Root();
  size_t ChildCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const;  // null (and an error line) when out of range
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  // worldPositionStays keeps the world pose; otherwise the local values stay as they are.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // "A/B/C" below this object; null when any step is missing.
  GameObject* Find(std::string_view path) const;
  // The first descendant named name, depth first (not this object itself).
  GameObject* FindDescendant(std::string_view name) const;

  // Components.
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Delivers a trigger entry to every active, enabled component of this object.
  void SendTriggerEnter(Collider& other);

 private:
  friend class World;
  friend class Component;
  friend class PrefabBuilder;
  friend class TreeCopier;

  explicit GameObject(std::string name);
  // Trees built detached (flagged building, so no hooks run) join the scene in two
  // steps: placed under parent or at the root, then woken (Awake, OnEnable) if they
  // are active where they stand.
  static void PlaceBuilt(std::unique_ptr<GameObject> object, GameObject* parent);
  void WakeBuilt() { SetActiveInHierarchy(activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true)); }
  void SetActiveInHierarchy(bool active);
  void RunActivationHooks();
  void RunDeactivationHooks();
  void ReplaceTransform(std::unique_ptr<Transform> transform);
  // Every change of parent goes through here: the transform keeps its parent's, and
  // the watches below it move to the new parent's chain.
  void LinkParent(GameObject* parent);
  std::vector<std::unique_ptr<GameObject>>& SiblingList();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool kept_ = false;      // survives scene loads (roots only)
  bool building_ = false;  // part of a prefab being instantiated: no hooks yet
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys at the end of this frame (or after delay seconds of game time).
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
// Marks the object's root to survive scene loads.
void KeepAcrossLoads(GameObject* object);

// Look-ups over every object of the running game.
GameObject* FindGameObject(std::string_view nameOrPath);  // active objects; "/A/B" is a path from a root
GameObject* FindWithTag(std::string_view tag);            // first active object with tag
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
const std::vector<std::unique_ptr<GameObject>>& RootObjects();

// ---------------------------------------------------------------------------------
// Templates.

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(NewComponent<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* p = dynamic_cast<T*>(c.get())) return p;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* p = dynamic_cast<T*>(c.get())) {
      out.push_back(p);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* p = o->GetComponent<T>()) return p;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (const auto& root : RootObjects()) {
    auto found = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  for (const auto& root : RootObjects())
    if (T* p = root->GetComponentInChildren<T>(includeInactive)) return p;
  return nullptr;
}

}  // namespace fw
