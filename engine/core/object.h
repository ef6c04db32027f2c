// Objects of a running game (game objects and components) and the weak handles that
// reach them safely across time.
//
// Every object has an id in its runtime's table: a slot index, the slot's generation
// and the runtime's world number. Destroying an object bumps its slot's generation,
// so a `Ref` taken earlier reads as null from then on — it is detected, never
// dereferenced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/slot_pool.h"

namespace fw {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: the null id
  uint32_t world = 0;
  bool IsNull() const { return generation == 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }

 protected:
  Object();  // registers with the current runtime

 private:
  ObjectId id_;
};

class ObjectTable {
 public:
  explicit ObjectTable(uint32_t world) : world_(world) {}
  ObjectId Add(Object* object) {
    const SlotHandle h = slots_.Add(object);
    return {h.index, h.generation, world_};
  }
  void Remove(ObjectId id) {
    slots_.Remove({id.index, id.generation});
    ++removals_;
  }
  Object* Find(ObjectId id) const {
    if (id.world != world_) return nullptr;
    Object* const* found = slots_.Find({id.index, id.generation});
    return found ? *found : nullptr;
  }
  size_t Count() const { return slots_.Count(); }
  uint32_t World() const { return world_; }
  // Grows with every object that goes: a pointer found earlier is still good while
  // this has not moved.
  uint64_t Removals() const { return removals_; }
  // The current world's table (set while a world is current), or null.
  static const ObjectTable* Current() { return current_; }

 private:
  friend class World;
  static inline ObjectTable* current_ = nullptr;
  SlotPool<Object*> slots_;
  uint32_t world_;
  uint64_t removals_ = 0;
};

// The live object with this id in the current runtime, or null.
inline Object* FindObject(ObjectId id) {
  const ObjectTable* table = ObjectTable::Current();
  return table && !id.IsNull() ? table->Find(id) : nullptr;
}

// Finds an id's object and keeps the pointer until any object of the world goes, so
// a value read every frame costs a lookup only after something was destroyed.
class HeldLookup {
 public:
  Object* Find(ObjectId id) const {
    const ObjectTable* table = ObjectTable::Current();
    if (table && table == table_ && id == id_ && table->Removals() == removals_) return found_;
    return FindAgain(table, id);
  }

 private:
  Object* FindAgain(const ObjectTable* table, ObjectId id) const;

  mutable ObjectId id_;
  mutable Object* found_ = nullptr;
  mutable const ObjectTable* table_ = nullptr;
  mutable uint64_t removals_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : id_(other.Id()) {}

  // Null once the object is destroyed (or was never set).
  T* Get() const { return static_cast<T*>(FindObject(id_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  ObjectId Id() const { return id_; }
  bool IsSet() const { return !id_.IsNull(); }  // set, whether or not still alive
  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  ObjectId id_;
};

}  // namespace fw
