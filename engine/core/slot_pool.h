// A table of values reached through generation-checked handles. A handle is a slot
// index and the slot's generation; removing a value bumps the generation, so every
// handle taken earlier reads as empty from then on, even after the slot is reused.
// Freed slots are reused last-freed first. Generation 0 never names a live value,
// so a zero handle is the null one.
//
// Used for the world's objects, the tweens and the coroutines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace fw {

struct SlotHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: null
  bool IsNull() const { return generation == 0; }
  friend bool operator==(const SlotHandle&, const SlotHandle&) = default;
};

template <class T>
class SlotPool {
 public:
  SlotHandle Add(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value = std::move(value);
    slot.live = true;
    ++count_;
    return {index, slot.generation};
  }

  // The live value of the handle, or null.
  T* Find(SlotHandle handle) {
    if (handle.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation && slot.live ? &slot.value : nullptr;
  }
  const T* Find(SlotHandle handle) const { return const_cast<SlotPool*>(this)->Find(handle); }

  // Takes the value out and retires the handle; nullopt when it was not live.
  std::optional<T> Remove(SlotHandle handle) {
    if (!Find(handle)) return std::nullopt;
    Slot& slot = slots_[handle.index];
    std::optional<T> out(std::exchange(slot.value, T{}));
    slot.live = false;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
    --count_;
    return out;
  }

  size_t Count() const { return count_; }

 private:
  // T must be default-constructible: a free slot holds an empty one.
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t count_ = 0;
};

}  // namespace fw
