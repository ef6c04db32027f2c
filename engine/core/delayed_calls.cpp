/*
 * Keeps scheduled calls in one list and runs those whose time has come. Cancelling only flags an
 * entry, which is safe while Run is under way; Run erases flagged entries, and those whose owner
 * is gone, after its pass.
 */
#include "engine/core/delayed_calls.h"

#include <algorithm>

namespace fw {

namespace {
constexpr double kTimeEpsilon = 1e-7;
}

uint64_t DelayedCalls::Add(ObjectId owner, double due, float rate, std::function<void()> call) {
  calls_.push_back(Call{++nextId_, owner, due, rate, std::move(call)});
  return nextId_;
}

void DelayedCalls::Cancel(uint64_t id) {
  for (auto& c : calls_)
    if (c.id == id) c.cancelled = true;
}

void DelayedCalls::CancelAll(ObjectId owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
}

void DelayedCalls::Run(double now) {
  // Due calls in order of due time, then of scheduling.
  std::vector<std::pair<double, uint64_t>> due;
  for (const auto& c : calls_)
    if (!c.cancelled && c.due <= now + kTimeEpsilon) due.emplace_back(c.due, c.id);
  std::sort(due.begin(), due.end());
  for (const auto& [dueTime, id] : due) {
    // Looked up again by id, since an earlier call may have grown or cleared the list.
    auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
    if (it == calls_.end() || it->cancelled) continue;
    if (!it->owner.IsNull() && FindObject(it->owner) == nullptr) {
      it->cancelled = true;
      continue;
    }
    auto fn = it->fn;  // the call may add calls (invalidating `it`) or cancel itself
    // One step per pass: due 1.0 with rate 0.25 at now 2.0 runs once and becomes due at 1.25, so
    // missed turns are made up over later passes.
    if (it->rate > 0) {
      it->due += it->rate;
    } else {
      it->cancelled = true;
    }
    fn();
  }
  std::erase_if(calls_, [](const Call& c) {
    return c.cancelled || (!c.owner.IsNull() && FindObject(c.owner) == nullptr);
  });
}

}  // namespace fw
