// How a component reaches what the physics world keeps for it: a slot and the
// generation of the record in it. A record that leaves the world bumps its slot's
// generation, so an old handle finds nothing, even once the slot holds a new record.
#pragma once

#include <cstdint>

namespace fw {

struct PhysicsHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: no record

  bool IsSet() const { return generation != 0; }
  friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
};

}  // namespace fw
