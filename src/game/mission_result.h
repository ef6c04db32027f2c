// How a mission ends. The timer and the out-of-bounds zones report a loss, the drop
// stop a win; whichever result panel opens first stays: the other is never shown
// over it.
//
// A scene with a result screen of its own (the classic episodes) can take the
// outcome instead: while its taker lives, the first result goes to it, once, and
// the result panels are neither made nor shown.
#pragma once

#include <functional>

#include "engine/core/object.h"

namespace fw {
class Component;
}

namespace fareway {

// True once the win or the loss panel is on screen (each is made hidden if absent),
// or, with a taker, once it has taken the outcome.
bool ResultShown();
// Why a ride was lost, for the loss panel to say.
enum class LossReason { TimeUp, LeftCity };

// Writes the loss to the log and shows the loss panel unless a result is already shown.
// The reason is kept for the panel only when this call is the one that shows it.
void ReportLoss(LossReason why);
// The reason of the loss the panel shows (the timer's, before any loss).
LossReason LastLossReason();
// Writes the win to the log and shows the win panel unless a result is already shown.
void ReportWin();

// Hands the ride's outcome (true: won) to `take` for as long as `owner` lives.
void TakeRideOutcome(fw::Ref<fw::Component> owner, std::function<void(bool won)> take);

}  // namespace fareway
