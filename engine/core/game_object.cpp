/*
 * Builds and changes the object tree, where a parent's child list, or the world's root list, owns
 * each placed object. Moving an object takes its owning pointer out of one list and puts it in
 * another, with LinkParent keeping the parent pointers of object and transform in step. Activity
 * flows downwards: SetActive, SetParent and Create end in SetActiveInHierarchy, which runs the
 * component hooks of an object before going on to its children. Objects flagged as building only
 * record their state until PlaceBuilt clears the flag and WakeBuilt applies it. The free functions
 * search from the roots or pass requests to the world.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fw {

// The transform goes in first because GetTransform casts the front component without a check. It
// is wired by hand here, since AddComponent would look for a transform that does not exist yet.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->transform_ = transform.get();
  transform->isTransform_ = true;
  transform->state_ = LifeState::Awake;  // a transform has no Awake of its own
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children go before this object's own components, and those go from last to first, so the
  // transform at the front outlives the rest.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  if (parent) {
    raw->LinkParent(parent);
    // A child made under a tree still being built shares its flag, so its hooks wait with the
    // others.
    raw->building_ = parent->building_;
    parent->children_.push_back(std::move(object));
  } else {
    World::Current().AddRoot(std::move(object));
  }
  // The hierarchy flag starts false, so passing true counts as a change and runs the hooks, while
  // under an inactive parent the call does nothing.
  if (!raw->building_) raw->SetActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  return raw;
}

void GameObject::PlaceBuilt(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject* raw = object.get();
  raw->LinkParent(parent);
  if (parent) {
    parent->children_.push_back(std::move(object));
  } else {
    World::Current().AddRoot(std::move(object));
  }
  // Done building: from here on the objects take part in the game.
  std::vector<GameObject*> stack{raw};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->building_ = false;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// The flag is read from the root alone, so a child is kept exactly when its root is.
bool GameObject::IsKeptAcrossLoads() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->kept_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Only the object's own flag is recorded during building; WakeBuilt reads it later.
  if (building_) return;
  SetActiveInHierarchy(active && (parent_ ? parent_->activeInHierarchy_ : true));
}

void GameObject::SetActiveInHierarchy(bool active) {
  if (activeInHierarchy_ == active) return;
  // Set before the hooks run, so a hook that asks sees the new state, and one that calls SetActive
  // starts from it.
  activeInHierarchy_ = active;
  if (active) {
    RunActivationHooks();
  } else {
    RunDeactivationHooks();
  }
  // A hook may have changed this object's state again; children follow what holds now.
  std::vector<GameObject*> children;
  // Pointers are copied because hooks may add, move or reorder children while the loop runs; a
  // child that has left for another parent is skipped below.
  for (auto& c : children_) children.push_back(c.get());
  for (GameObject* child : children) {
    if (child->parent_ != this) continue;
    child->SetActiveInHierarchy(activeInHierarchy_ && child->activeSelf_);
  }
}

void GameObject::RunActivationHooks() {
  // By index: Awake may add components, which then run their own steps here too. A
  // hook that deactivates this object ends the pass.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) components_[i]->Activate();
}

void GameObject::RunDeactivationHooks() {
  CoroutineScheduler& coroutines = World::Current().Coroutines();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Coroutines are stopped before RunDisable, so the ones already running do not outlast the
    // deactivation.
    coroutines.StopAll(c->Id());
    c->RunDisable();
  }
}

GameObject* GameObject::GetChild(size_t index) const {
  if (index >= children_.size()) {
    LogError(fmt::format("GetChild: index {} is out of range for '{}' ({} children)", index, name_,
                         children_.size()));
    return nullptr;
  }
  return children_[index].get();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
  return parent_ ? parent_->children_ : World::Current().roots_;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    LogError(fmt::format("SetParent: '{}' cannot be placed under its own descendant '{}'", name_,
                         parent->name_));
    return;
  }
  Transform* t = GetTransform();
  // The world pose has to be read before relinking, as it depends on the parent chain.
  const Vector3 worldPos = t->Position();
  const Quaternion worldRot = t->Rotation();
  const Vector3 worldScale = t->LossyScale();

  auto& siblings = SiblingList();
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  // An object that is in no owning list yet, such as the root of a detached tree, is refused here
  // before anything has changed.
  if (it == siblings.end()) {
    LogError(fmt::format("SetParent: '{}' is not placed in the scene yet", name_));
    return;
  }
  // Ownership is taken out first; erasing the entry while it still held the pointer would destroy
  // this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  LinkParent(parent);
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    World::Current().roots_.push_back(std::move(self));
  }
  // Any move to another parent drops the mark, and moving back to the root level does not restore
  // it.
  kept_ = false;

  if (worldPositionStays) {
    t->SetPosition(worldPos);
    t->SetRotation(worldRot);
    // The local scale is the world scale divided by the parent's, per axis: world 6 under a parent
    // of 2 gives 3. A parent axis of 0 gives 0 instead of a division by zero.
    const Vector3 parentScale = parent ? parent->GetTransform()->LossyScale() : Vector3(1);
    t->SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                             parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                             parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
  }
  if (!building_) SetActiveInHierarchy(activeSelf_ && (parent ? parent->activeInHierarchy_ : true));
}

size_t GameObject::GetSiblingIndex() const {
  auto& siblings = const_cast<GameObject*>(this)->SiblingList();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  // An object missing from its list also reports 0, the same as a first sibling.
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& siblings = SiblingList();
  const size_t from = GetSiblingIndex();
  // An index past the end means the last place.
  const size_t to = std::min(index, siblings.size() - 1);
  // Rotating shifts only the siblings between the two places and keeps their order. In A B C D,
  // moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
  if (from < to) {
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  } else if (from > to) {
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
  }
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(SiblingList().size() - 1); }

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* o = this;
  // Empty steps and "." are skipped, so "A//B" equals "A/B" and an empty path gives this object.
  // Each step follows the first child of that name and does not try a later namesake if the rest
  // of the path fails.
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    const GameObject* next = nullptr;
    for (const auto& c : o->children_) {
      if (c->name_ == step) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    o = next;
  }
  return const_cast<GameObject*>(o);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = GetTransform();
  // A transform replaces the front component instead of being appended, and returns without being
  // registered or activated. The release hands the same pointer to an owner of the derived type.
  if (auto* t = dynamic_cast<Transform*>(c)) {
    component.release();
    ReplaceTransform(std::unique_ptr<Transform>(t));
    return c;
  }
  components_.push_back(std::move(component));
  // Registered before Activate, so the world already knows the component when its hooks run.
  World::Current().RegisterComponent(c);
  c->Activate();
  return c;
}

void GameObject::LinkParent(GameObject* parent) {
  Transform* t = GetTransform();
  // Watches on this transform and below it are taken off the old chain while the old parent is
  // still linked, then added to the new one. The signed type allows the negative count.
  const int64_t watches = static_cast<int64_t>(t->watchers_) + t->watchedBelow_;
  if (watches) t->AddWatchedBelow(-watches);
  parent_ = parent;
  t->parent_ = parent ? parent->GetTransform() : nullptr;
  ++Transform::touches_;
  if (watches) {
    t->AddWatchedBelow(watches);
    t->NoteMoved();
  }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
  // A UI object swaps its plain transform for a RectTransform; the pose carries over.
  Transform* old = GetTransform();
  transform->gameObject_ = this;
  transform->isTransform_ = true;
  transform->state_ = LifeState::Awake;
  transform->SetLocalPosition(old->LocalPosition());
  transform->SetLocalRotation(old->LocalRotation());
  transform->SetLocalScale(old->LocalScale());
  transform->parent_ = old->parent_;
  // Watches stay with the object; the children hang from the new transform.
  transform->watchers_ = std::exchange(old->watchers_, 0u);
  transform->watchedBelow_ = old->watchedBelow_;
  // The old transform stays alive in this local until the function returns, by which time the
  // components and children point to the new one.
  std::unique_ptr<Component> previous = std::exchange(components_.front(), std::move(transform));
  for (auto& c : components_) c->transform_ = GetTransform();
  for (auto& child : children_) child->GetTransform()->parent_ = GetTransform();
  ++Transform::touches_;
  if (GetTransform()->watchers_ | GetTransform()->watchedBelow_) GetTransform()->NoteMoved();
}

void GameObject::SendTriggerEnter(Collider& other) {
  // By index, because a handler may add components and so move the vector's storage.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsActiveAndEnabled()) c->OnTriggerEnter(other);
  }
}

// ---------------------------------------------------------------------------------

void Destroy(GameObject* object, float delay) {
  if (object) World::Current().Destroy(object, delay);
}

void Destroy(Component* component) {
  if (component) World::Current().Destroy(component);
}

void KeepAcrossLoads(GameObject* object) {
  if (object) World::Current().MarkKept(object->Root());
}

const std::vector<std::unique_ptr<GameObject>>& RootObjects() { return World::Current().Roots(); }

namespace {
GameObject* FindActiveByName(GameObject* o, std::string_view name) {
  // An inactive object ends the search of its whole branch, since nothing below it can be active.
  if (!o->ActiveInHierarchy()) return nullptr;
  if (o->Name() == name) return o;
  for (const auto& c : o->Children())
    if (GameObject* found = FindActiveByName(c.get(), name)) return found;
  return nullptr;
}

void CollectTagged(GameObject* o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  if (!o->ActiveInHierarchy() || (firstOnly && !out.empty())) return;
  if (o->CompareTag(tag)) out.push_back(o);
  for (const auto& c : o->Children()) CollectTagged(c.get(), tag, out, firstOnly);
}
}  // namespace

GameObject* FindGameObject(std::string_view nameOrPath) {
  if (nameOrPath.starts_with('/')) {
    std::string_view path = nameOrPath.substr(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : RootObjects()) {
      // Roots may share a name, so when the path fails or ends at an inactive object under one,
      // the next is tried.
      if (root->Name() != rootName) continue;
      GameObject* found = slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
      if (found && found->ActiveInHierarchy()) return found;
    }
    return nullptr;
  }
  for (const auto& root : RootObjects())
    if (GameObject* found = FindActiveByName(root.get(), nameOrPath)) return found;
  return nullptr;
}

GameObject* FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& root : RootObjects()) {
    CollectTagged(root.get(), tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& root : RootObjects()) CollectTagged(root.get(), tag, out, false);
  return out;
}

}  // namespace fw
