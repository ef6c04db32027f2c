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

Object* HeldLookup::Find(ObjectId id) const {
  World* rt = World::CurrentOrNull();
  const ObjectTable* table = rt ? &rt->Objects() : nullptr;
  if (table && table == table_ && id == id_ && table->Removals() == removals_) return found_;
  id_ = id;
  table_ = table;
  removals_ = table ? table->Removals() : 0;
  found_ = table && !id.IsNull() ? table->Find(id) : nullptr;
  return found_;
}

}  // namespace fw
