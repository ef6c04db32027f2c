/*
 * Forwards to the scene at build index 1, keeping no state and showing nothing itself.
 */
#include "scenes/first_scene.h"

#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

void FirstScene::Start() { fw::Runtime::Current().Scenes().LoadScene(1); }

FW_REGISTER_COMPONENT(FirstScene, fw::Component) {}

}  // namespace fareway
