/*
 * Supplies only the last step of the loading flow; the base class's Start decides when Next runs.
 */
#include "scenes/load_garage_scene.h"

#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

void LoadGarageScene::Next() { fw::Runtime::Current().Scenes().LoadScene("GarageScene"); }

FW_REGISTER_COMPONENT(LoadGarageScene, LoadingSceneBase) {}

}  // namespace fareway
