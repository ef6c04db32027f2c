/*
 * Enters each object in the current world's table on construction and takes it out on destruction.
 */
#include "engine/core/object.h"

#include <cassert>

#include "engine/core/world.h"

namespace fw {

Object::Object() { id_ = World::Current().Objects().Add(this); }

Object::~Object() {
  // Remove ignores the world number, so an object outliving its world could otherwise free
  // another's slot.
  if (World* rt = World::CurrentOrNull(); rt && rt->Objects().World() == id_.world) {
    rt->Objects().Remove(id_);
  }
}

Object* HeldLookup::FindAgain(const ObjectTable* table, ObjectId id) const {
  id_ = id;
  table_ = table;
  removals_ = table ? table->Removals() : 0;
  found_ = table && !id.IsNull() ? table->Find(id) : nullptr;
  return found_;
}

}  // namespace fw
