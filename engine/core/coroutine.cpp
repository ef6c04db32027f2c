/*
 * Runs coroutines across frames. Each entry owns a root frame, and nested awaits form a chain from
 * it through the child and parent handles in the promises. Start and ResumeAll call Drive, which
 * resumes the innermost frame, climbs to the parent when a frame ends, and returns when one has to
 * wait. Stopping only marks an entry, and Sweep destroys its frames later, because a frame must
 * not be destroyed while it is executing. Time comes from the current World, so one must exist
 * whenever coroutines are started or resumed.
 */
#include "engine/core/coroutine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fw {

namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to just under 1.0, and a
// one-second wait would otherwise cost an extra frame.
constexpr double kTimeEpsilon = 1e-7;

bool WaitIsOver(const WaitCondition& w, int64_t frame) {
  using Kind = WaitCondition::Kind;
  if (w.kind == Kind::None) return true;
  // A parent never becomes ready by itself; Drive clears its wait when the child ends.
  if (w.kind == Kind::Child) return false;
  if (frame <= w.frame) return false;  // never in the frame the wait began
  switch (w.kind) {
    case Kind::NextFrame: return true;
    case Kind::GameTime: return detail::GameTimeNow() + kTimeEpsilon >= w.until;
    case Kind::RealTime: return detail::RealTimeNow() + kTimeEpsilon >= w.until;
    // The predicate runs once per check, and an empty one counts as fulfilled.
    case Kind::Until: return !w.predicate || w.predicate();
    default: return true;
  }
}

Coroutine::Handle Innermost(Coroutine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
}  // namespace

namespace detail {
double GameTimeNow() { return World::Current().GetTime().time; }
double RealTimeNow() { return World::Current().GetTime().unscaledTime; }
int64_t FrameNow() { return World::Current().GetTime().frameCount; }
}  // namespace detail

// The exception stops here and is not passed to an awaiting parent, which goes on as if the child
// had ended normally.
void Coroutine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    LogError(std::string("Coroutine ended by an exception: ") + e.what());
  } catch (...) {
    LogError("Coroutine ended by an unknown exception");
  }
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) handle_.destroy();
}

// Returning void keeps the parent suspended and gives control back to Drive. Drive then finds the
// child as the innermost frame and, since its wait is still None, runs it within the same frame.
void Coroutine::await_suspend(Handle parent) {
  // The parent waits on the child; the scheduler drives the child from now on.
  Handle child = Release();
  child.promise().parent = parent;
  parent.promise().child = child;
  detail::SetWait(parent, WaitCondition::Kind::Child);
}

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

CoroutineHandle CoroutineScheduler::Start(ObjectId owner, Coroutine coroutine) {
  Coroutine::Handle root = coroutine.Release();
  if (!root) return {};
  auto owned = std::make_unique<Entry>(Entry{{}, owner, root});
  Entry& entry = *owned;
  // The entry lives on the heap, so its address stays valid in entries_ and in Drive when the pool
  // grows.
  entry.slot = slots_.Add(std::move(owned));
  entries_.push_back(&entry);
  // Generation 3 and index 5 give 0x300000005. It is built before driving, because a coroutine
  // that finishes at once is swept below and its entry is gone.
  const CoroutineHandle handle{uint64_t{entry.slot.generation} << 32 | entry.slot.index};
  // While depth_ is above 0, Stop and StopAll only mark entries, so a coroutine that stops itself
  // does not free the entry Drive is using.
  ++depth_;
  Drive(entry);
  --depth_;
  if (depth_ == 0) Sweep();
  return handle;
}

CoroutineScheduler::Entry* CoroutineScheduler::Find(CoroutineHandle handle) const {
  const SlotHandle slot{static_cast<uint32_t>(handle.id), static_cast<uint32_t>(handle.id >> 32)};
  const auto* found = slots_.Find(slot);
  return found ? found->get() : nullptr;
}

void CoroutineScheduler::Drive(Entry& entry) {
  const int64_t frame = detail::FrameNow();
  entry.lastFrame = frame;
  Coroutine::Handle h = Innermost(entry.root);
  while (!entry.stopped) {
    if (!WaitIsOver(h.promise().wait, frame)) return;
    h.promise().wait = {};
    // Sweep passes over a running entry, which matters when Clear is called from inside a
    // coroutine, as Clear sweeps at any depth.
    entry.running = true;
    h.resume();
    entry.running = false;
    // The body may have stopped its own entry. Its frames are left to Sweep, even if this one has
    // just finished.
    if (entry.stopped) return;
    if (h.done()) {
      if (h == entry.root) {
        entry.stopped = true;  // finished; swept later
        return;
      }
      Coroutine::Handle parent = h.promise().parent;
      // Unlinked before the child is destroyed, or Innermost and DestroyChain would follow a
      // handle to a freed frame.
      parent.promise().child = {};
      h.destroy();
      parent.promise().wait = {};  // the parent goes on at once
      h = parent;
    } else {
      h = Innermost(entry.root);  // it may have started a nested coroutine
    }
  }
}

void CoroutineScheduler::ResumeAll() {
  const int64_t frame = detail::FrameNow();
  ++depth_;
  // Entries started during this pass are appended; they already ran this frame.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped || entry.lastFrame == frame) continue;
    // A null owner means nobody's lifetime ends the coroutine; it runs until it finishes or is
    // stopped.
    if (!entry.owner.IsNull() && FindObject(entry.owner) == nullptr) {
      entry.stopped = true;
      continue;
    }
    Drive(entry);
  }
  --depth_;
  if (depth_ == 0) Sweep();
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  if (Entry* e = Find(handle)) e->stopped = true;
  if (depth_ == 0) Sweep();
}

void CoroutineScheduler::StopAll(ObjectId owner) {
  for (Entry* e : entries_)
    if (e->owner == owner) e->stopped = true;
  if (depth_ == 0) Sweep();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  const Entry* e = Find(handle);
  return e && !e->stopped;
}

size_t CoroutineScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->stopped; }));
}

void CoroutineScheduler::DestroyChain(Coroutine::Handle root) {
  // Innermost first, so no frame is destroyed while a nested one still points at it.
  std::vector<Coroutine::Handle> chain;
  for (Coroutine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

void CoroutineScheduler::Sweep() {
  // Dead entries leave both containers before any frame is destroyed, so destructors that call
  // back into the scheduler find consistent lists.
  std::vector<std::unique_ptr<Entry>> dead;
  for (Entry*& e : entries_) {
    if (e->stopped && !e->running) {
      dead.push_back(std::move(*slots_.Remove(e->slot)));
      e = nullptr;
    }
  }
  std::erase(entries_, nullptr);
  // Destroying a frame runs its locals' destructors, which may stop or start coroutines.
  ++depth_;
  for (auto& e : dead) DestroyChain(e->root);
  --depth_;
  // Entries stopped by those destructors were only marked, as depth_ was above 0, so another round
  // collects them.
  if (depth_ == 0 && std::any_of(entries_.begin(), entries_.end(),
                                 [](const Entry* e) { return e->stopped && !e->running; }))
    Sweep();
}

void CoroutineScheduler::Clear() {
  // An entry that is running now survives this sweep and is removed when the outermost Start or
  // ResumeAll finishes.
  for (Entry* e : entries_) e->stopped = true;
  Sweep();
}

}  // namespace fw
