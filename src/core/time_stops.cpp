/*
 * Freezes the game clock while at least one live component holds a stop. Stop and Resume share one
 * per-runtime list of holders and the scale to give back; references to destroyed components are
 * dropped as the list is used.
 */
#include "core/time_stops.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/per_runtime.h"

namespace fareway {

namespace {

struct TimeStopsState {
  std::vector<fw::Ref<fw::Component>> holders;
  float found = 1;  // the scale the first stop found
};

void DropGone(TimeStopsState& state) {
  std::erase_if(state.holders, [](const fw::Ref<fw::Component>& h) { return !h; });
}

TimeStopsState& LiveStops() {
  TimeStopsState& state = fw::PerRuntime<TimeStopsState>();
  DropGone(state);
  return state;
}

}  // namespace

void TimeStops::Stop(const fw::Component& holder) {
  TimeStopsState& state = LiveStops();
  // A second Stop from the same holder adds no entry, so a single Resume releases it.
  if (std::any_of(state.holders.begin(), state.holders.end(), [&](const auto& h) { return h.Get() == &holder; }))
    return;
  // Read before the scale is set to 0, and only for the first holder: with scale 1 and two stops,
  // found stays 1.
  if (state.holders.empty()) state.found = fw::Time::TimeScale();
  state.holders.emplace_back(const_cast<fw::Component*>(&holder));
  fw::Time::SetTimeScale(0);
}

void TimeStops::Resume(const fw::Component& holder) {
  // By id: a holder letting go from its OnDestroy already reads as gone.
  TimeStopsState& state = fw::PerRuntime<TimeStopsState>();
  const auto before = state.holders.size();
  std::erase_if(state.holders, [&](const fw::Ref<fw::Component>& h) { return h.Id() == holder.Id(); });
  const bool held = state.holders.size() != before;
  // Done after the comparison, so held reflects this holder's own entry, yet destroyed holders
  // cannot keep the list from emptying.
  DropGone(state);
  if (held && state.holders.empty()) fw::Time::SetTimeScale(state.found);
}

bool TimeStops::IsStopped() { return !LiveStops().holders.empty(); }

}  // namespace fareway
