// What the headless runner plays when it is given no script.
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
wait 4
dump scene
)";

}  // namespace fareway
