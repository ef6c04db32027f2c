#include "game/game_panel.h"

#include "engine/core/reflect.h"

namespace fareway {

void GamePanel::Init() {}

FW_REGISTER_COMPONENT(GamePanel, BasePanel) {}

}  // namespace fareway
