// Observers of engine happenings (scene loaded, time scale changed, ...).
// A slot may be tied to an owner object: it is dropped once the owner is destroyed.
// Connecting or disconnecting while the signal is emitting is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace fw {

using Connection = uint64_t;

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(Args...)>;

  Connection Connect(Slot slot, ObjectId owner = {}) {
    entries_.push_back(std::make_shared<Entry>(Entry{++next_, owner, std::move(slot)}));
    return next_;
  }
  void Disconnect(Connection c) {
    for (auto& e : entries_)
      if (e->id == c) e->slot = nullptr;
  }
  void DisconnectAll() {
    for (auto& e : entries_) e->slot = nullptr;
  }

  void Emit(Args... args) {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (!e->slot) continue;
      if (!e->owner.IsNull() && FindObject(e->owner) == nullptr) {
        e->slot = nullptr;
        continue;
      }
      e->slot(args...);
    }
    std::erase_if(entries_, [](const auto& e) { return !e->slot; });
  }

  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    Connection id;
    ObjectId owner;
    Slot slot;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Connection next_ = 0;
};

}  // namespace fw
