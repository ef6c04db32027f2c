/*
 * Deep-copies a live object tree in two passes. Build recreates objects, transforms and components
 * and records each original beside its copy; CopyFields then walks the recorded components and
 * uses the same map to redirect references. Only after that is the copy placed under its parent
 * and woken, so its Awake sees finished fields.
 */
#include "engine/scene/instantiate.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace fw {

// Builds the copy detached and flagged as building (no hooks), with every object and
// component in place before any field is copied, so references can be retargeted.
class TreeCopier {
 public:
  static GameObject* Copy(const GameObject& original, GameObject* parent) {
    TreeCopier copier;
    auto copy = copier.Build(original);
    copier.CopyFields();
    GameObject* raw = copy.get();
    GameObject::PlaceBuilt(std::move(copy), parent);
    raw->WakeBuilt();
    return raw;
  }

 private:
  std::unique_ptr<GameObject> Build(const GameObject& original) {
    std::unique_ptr<GameObject> copy(new GameObject(original.name_));
    copy->building_ = true;
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    copies_[&original] = copy.get();

    const Transform* fromTransform = original.GetTransform();
    // A new object starts with a plain Transform, so only another registered transform type has to
    // be created and swapped in. This comes before the pose is copied and before Pair records the
    // transform's address.
    if (const TypeInfo* type = fromTransform->GetTypeInfo(); type && type != TypeRegistry::Global().Of<Transform>()) {
      if (auto created = type->Create())
        copy->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(created.release())));
    }
    Transform* toTransform = copy->GetTransform();
    toTransform->SetLocalPosition(fromTransform->LocalPosition());
    toTransform->SetLocalRotation(fromTransform->LocalRotation());
    toTransform->SetLocalScale(fromTransform->LocalScale());
    Pair(*fromTransform, *toTransform);

    for (const auto& c : original.components_) {
      if (c.get() == fromTransform) continue;
      const TypeInfo* type = c->GetTypeInfo();
      auto created = type ? type->Create() : nullptr;
      // A component skipped here gets no entry in copies_, so references to it keep pointing at
      // the original.
      if (!created) continue;  // unregistered or abstract: nothing to make it from
      created->SetEnabled(c->Enabled());  // unattached: no hook runs
      Pair(*c, *copy->AddComponent(std::move(created)));
    }
    for (const auto& child : original.children_) {
      auto childCopy = Build(*child);
      childCopy->LinkParent(copy.get());
      copy->children_.push_back(std::move(childCopy));
    }
    return copy;
  }

  // Once everything exists: the registered fields, references retargeted.
  void CopyFields() const {
    // An object found in the map lies inside the copied tree and is swapped for its copy; anything
    // else, null included, is passed through unchanged.
    const Retarget retarget = [this](Object* o) -> Object* {
      auto it = copies_.find(o);
      return it == copies_.end() ? o : it->second;
    };
    for (const auto& [from, to] : components_)
      for (const FieldInfo* field : to->GetTypeInfo()->AllFields())
        if (field->copy) field->copy(*to, *from, retarget);
  }

  // Each component is mapped as a reference target, but only those with type information are
  // queued for field copying, which lets CopyFields use GetTypeInfo unchecked.
  void Pair(const Component& from, Component& to) {
    copies_[&from] = &to;
    if (to.GetTypeInfo()) components_.emplace_back(&from, &to);
  }

  std::unordered_map<const Object*, Object*> copies_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

GameObject* Instantiate(GameObject* original, GameObject* parent) {
  return original ? TreeCopier::Copy(*original, parent) : nullptr;
}

}  // namespace fw
