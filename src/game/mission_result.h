// How a mission ends. The timer and the out-of-bounds zones report a loss, the drop
// stop a win; whichever result panel opens first stays: the other is never shown
// over it.
#pragma once

namespace fareway {

// True once the win or the loss panel is on screen (each is made hidden if absent).
bool ResultShown();
// Writes the loss to the log and shows the loss panel unless a result is already shown.
void ReportLoss();
// Writes the win to the log and shows the win panel unless a result is already shown.
void ReportWin();

}  // namespace fareway
