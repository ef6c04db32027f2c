// A list of callbacks fired together: button clicks, pointer slots of controls.
// Calls set in a resource come first, then listeners added in code, in order.
#pragma once

#include <functional>
#include <vector>

namespace fw {

class Event {
 public:
  using Listener = std::function<void()>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }  // resource calls stay
  void AddPersistentCall(Listener call) { persistent_.push_back(std::move(call)); }

  // A listener may add or remove listeners, or destroy the control, while this runs.
  void Invoke() const {
    const auto persistent = persistent_;
    const auto listeners = listeners_;
    for (const auto& l : persistent) l();
    for (const auto& l : listeners) l();
  }

  bool Empty() const { return listeners_.empty() && persistent_.empty(); }
  size_t ListenerCount() const { return listeners_.size() + persistent_.size(); }

 private:
  std::vector<Listener> persistent_;
  std::vector<Listener> listeners_;
};

}  // namespace fw
