// What the headless runner plays when it is given no script: a first launch through
// the menu and the garage to level 1, the passenger picked up and dropped off by
// driving with the on-screen pedals and steering, the win, and home again.
#pragma once

namespace fareway {

inline constexpr const char* kDemoScript = R"(# launch: the start panel's bar opens the menu
wait 4
# a new player sees the starter pack over the hub
click PackPanel/closeBtn
wait 1
click MainPanel/playOneBtn
# the loading scene's bar opens the garage
wait 4
click GaragePanel/startBtn
wait 1
click LevelPanel/levelButtons.0
# the loading scene's bar opens the game
wait 5
autodrive pickup
autodrive drop
# the win panel opens 1.5 s after the car stops at the drop
wait 2.5
dump car
click WinPanel/homeBtn
wait 5
dump scene
)";

}  // namespace fareway
