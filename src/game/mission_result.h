// How a mission ends. The timer and the out-of-bounds zones report a loss, the drop
// stop a win; whichever result panel opens first stays: the other is never shown
// over it.
#pragma once

namespace fareway {

// True once the win or the loss panel is on screen (each is made hidden if absent).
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

}  // namespace fareway
