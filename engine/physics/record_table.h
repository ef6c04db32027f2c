// The world's records of one kind, in slots reached through PhysicsHandles and
// walked in creation order (the order everything is built and queried in, so runs
// repeat bit for bit). Freed slots are reused, last freed first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_handle.h"

namespace fw::detail {

template <class Record>
class RecordTable {
 public:
  // Takes the record, sets its handle and puts it last in the creation order.
  Record& Add(std::unique_ptr<Record> record) {
    uint32_t slot = 0;
    if (free_.empty()) {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      slot = free_.back();
      free_.pop_back();
    }
    Slot& s = slots_[slot];
    s.record = std::move(record);
    s.record->handle = {slot, s.generation};
    order_.push_back(s.record.get());
    return *s.record;
  }

  Record* Find(PhysicsHandle handle) const {
    if (!handle.IsSet() || handle.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.slot];
    return s.generation == handle.generation ? s.record.get() : nullptr;
  }

  void Remove(PhysicsHandle handle) {
    Record* record = Find(handle);
    if (!record) return;
    std::erase(order_, record);
    Slot& s = slots_[handle.slot];
    if (++s.generation == 0) s.generation = 1;
    s.record.reset();
    free_.push_back(handle.slot);
  }

  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }

 private:
  struct Slot {
    std::unique_ptr<Record> record;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Record*> order_;  // creation order
};

}  // namespace fw::detail
