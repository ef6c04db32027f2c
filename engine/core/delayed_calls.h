// Calls scheduled on game time: once after a delay, or repeating. Each belongs to an
// owner object and is dropped when the owner is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace fw {

class DelayedCalls {
 public:
  uint64_t Add(ObjectId owner, double due, float rate, std::function<void()> call);
  void Cancel(uint64_t id);
  void CancelAll(ObjectId owner);
  // Runs every call due by now; calls added while running wait for the next pass.
  void Run(double now);
  size_t Count() const { return calls_.size(); }
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    uint64_t id;
    ObjectId owner;
    double due;
    float rate;  // > 0: repeats
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t nextId_ = 0;
};

}  // namespace fw
