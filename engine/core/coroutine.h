// Timed sequences as C++20 coroutines, owned by a component:
//
//   fw::Coroutine Blink(fw::Ref<Image> image) {
//     co_await fw::WaitSeconds(0.5f);          // game time: stops while the time scale is 0
//     co_await fw::WaitRealtime(0.2f);         // real time: runs on during a pause
//     co_await fw::NextFrame();
//     co_await fw::WaitUntil([image] { return !image; });
//     co_await Other();                        // runs Other to its end, then goes on
//   }
//   StartCoroutine(Blink(image));
//
// A coroutine resumes at most once per frame and never in the frame it waited in.
// Coroutines run on the main thread only; capture Refs, not raw pointers, for
// anything that may be destroyed while they wait.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/slot_pool.h"

namespace fw {

struct WaitCondition {
  enum class Kind { None, NextFrame, GameTime, RealTime, Until, Child };
  Kind kind = Kind::None;
  double until = 0;
  int64_t frame = 0;  // the frame the wait began in
  std::function<bool()> predicate;
};

class Coroutine {
 public:
  struct promise_type {
    WaitCondition wait;
    std::coroutine_handle<promise_type> child;  // nested coroutine being awaited, owned
    std::coroutine_handle<promise_type> parent;
    Coroutine get_return_object() {
      return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;  // logged; the coroutine ends
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept;
  ~Coroutine();

  Handle Release() { return std::exchange(handle_, {}); }

  // co_await on a coroutine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
double GameTimeNow();
double RealTimeNow();
int64_t FrameNow();
inline void SetWait(Coroutine::Handle h, WaitCondition::Kind kind, double until = 0) {
  h.promise().wait = WaitCondition{kind, until, FrameNow(), nullptr};
}
}  // namespace detail

struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    detail::SetWait(h, WaitCondition::Kind::GameTime, detail::GameTimeNow() + seconds);
  }
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    detail::SetWait(h, WaitCondition::Kind::RealTime, detail::RealTimeNow() + seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const { detail::SetWait(h, WaitCondition::Kind::NextFrame); }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) const {
    detail::SetWait(h, WaitCondition::Kind::Until);
    h.promise().wait.predicate = predicate;
  }
  void await_resume() const noexcept {}
};

struct CoroutineHandle {
  uint64_t id = 0;  // the scheduler's slot: generation above, index below
  bool IsNull() const { return id == 0; }
  friend bool operator==(const CoroutineHandle&, const CoroutineHandle&) = default;
};

// The runtime's list of running coroutines.
class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
  ~CoroutineScheduler();

  CoroutineHandle Start(ObjectId owner, Coroutine coroutine);
  void Stop(CoroutineHandle handle);
  void StopAll(ObjectId owner);
  bool IsRunning(CoroutineHandle handle) const;
  size_t Count() const;

  // One pass: resumes every coroutine whose wait is over. Owners that are gone end theirs.
  void ResumeAll();
  void Clear();

 private:
  struct Entry {
    SlotHandle slot;
    ObjectId owner;
    Coroutine::Handle root;
    bool stopped = false;
    bool running = false;
    int64_t lastFrame = -1;
  };
  void Drive(Entry& entry);
  void Sweep();
  static void DestroyChain(Coroutine::Handle root);

  Entry* Find(CoroutineHandle handle) const;

  SlotPool<std::unique_ptr<Entry>> slots_;
  std::vector<Entry*> entries_;  // start order
  int depth_ = 0;  // > 0 while entries are being driven
};

}  // namespace fw
