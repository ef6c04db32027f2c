/*
 * Fills in the base class's Next with a load of MenuScene by name.
 */
#include "scenes/load_home_scene.h"

#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

void LoadHomeScene::Next() { fw::Runtime::Current().Scenes().LoadScene("MenuScene"); }

FW_REGISTER_COMPONENT(LoadHomeScene, LoadingSceneBase) {}

}  // namespace fareway
