#include "engine/core/object.h"

#include <cassert>

#include "engine/core/world.h"

namespace fw {

Object::Object() { id_ = World::Current().Objects().Add(this); }

Object::~Object() {
  if (World* rt = World::CurrentOrNull(); rt && rt->Objects().World() == id_.world) {
    rt->Objects().Remove(id_);
  }
}

ObjectId ObjectTable::Add(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  ++count_;
  return ObjectId{index, slots_[index].generation, world_};
}

void ObjectTable::Remove(ObjectId id) {
  if (id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.generation != id.generation || slot.object == nullptr) return;
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;  // 0 is the null id
  free_.push_back(id.index);
  --count_;
}

Object* ObjectTable::Find(ObjectId id) const {
  if (id.world != world_ || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

Object* FindObject(ObjectId id) {
  if (id.IsNull()) return nullptr;
  World* rt = World::CurrentOrNull();
  return rt ? rt->Objects().Find(id) : nullptr;
}

}  // namespace fw
