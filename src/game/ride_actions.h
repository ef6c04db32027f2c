// What the win, lose and pause panels' buttons share: another ride costs one
// energy point (none left: the free-energy panel opens and nothing is charged), and
// every way out of a ride puts the game clock back to normal speed first.
#pragma once

namespace fareway {

// One energy point for the next ride; false (with the free-energy panel open) when
// there is none.
bool PayForRide();

// The same level again, through the loading scene.
void RestartRide();

// Back to the menu, through the home loading scene.
void LeaveRideForHome();

}  // namespace fareway
