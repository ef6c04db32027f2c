// What the level list's and the win, lose and pause panels' buttons share: a ride
// costs one energy point (none left: the free-energy panel opens, nothing is charged
// and the game clock keeps the speed it had), and every way out of a ride puts the
// game clock back to normal speed.
//
// One way out per screen: once a panel has started a ride or left for home, further
// taps on it or on any other panel start and charge nothing until that panel is gone
// (the loading flow closes it), so a double tap costs one point and loads one scene.
#pragma once

namespace fareway {

class BasePanel;

// Takes the start of a ride on `from`: one energy point. False, charging nothing,
// when a way out is already taken or there is no energy (the free-energy panel opens).
bool TakeRideStart(BasePanel& from);

// The same level again, through the loading scene.
void RestartRide(BasePanel& from);

// Back to the menu, through the home loading scene. Free.
void LeaveRideForHome(BasePanel& from);

}  // namespace fareway
