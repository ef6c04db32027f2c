// A list of callbacks fired together: button clicks, pointer slots of controls.
// Calls set in a resource come first, then listeners added in code, in order.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace fw {

class Event {
 public:
  using Listener = std::function<void()>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }  // resource calls stay
  // A resource call: runs with its target while the target lives.
  void AddPersistentCall(Object& target, std::function<void(Object& target)> call) {
    persistent_.push_back({Ref<Object>(&target), std::move(call)});
  }
  // The resource calls of from, each target passed through retarget (for copies of an
  // object tree); listeners added in code stay with from.
  void CopyPersistentCalls(const Event& from, const std::function<Object*(Object*)>& retarget) {
    for (const auto& p : from.persistent_) {
      Object* target = p.target.Get();
      if (Object* mapped = target ? retarget(target) : nullptr) persistent_.push_back({Ref<Object>(mapped), p.call});
    }
  }

  // A listener may add or remove listeners, or destroy the control, while this runs.
  void Invoke() const {
    const auto persistent = persistent_;
    const auto listeners = listeners_;
    for (const auto& p : persistent)
      if (Object* target = p.target.Get()) p.call(*target);
    for (const auto& l : listeners) l();
  }

  bool Empty() const { return listeners_.empty() && persistent_.empty(); }
  size_t ListenerCount() const { return listeners_.size() + persistent_.size(); }

 private:
  struct PersistentCall {
    Ref<Object> target;
    std::function<void(Object&)> call;
  };
  std::vector<PersistentCall> persistent_;
  std::vector<Listener> listeners_;
};

}  // namespace fw
