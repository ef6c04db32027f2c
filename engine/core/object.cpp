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

Object* FindObject(ObjectId id) {
  if (id.IsNull()) return nullptr;
  World* rt = World::CurrentOrNull();
  return rt ? rt->Objects().Find(id) : nullptr;
}

}  // namespace fw
