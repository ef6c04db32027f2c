/*
 * Open plays the button sound and loads the named scene; registering both members by name lets
 * resources set one and call the other.
 */
#include "scenes/scene_door.h"

#include "core/panel_controls.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

void SceneDoor::Open() {
  PlayButtonSound();
  fw::Runtime::Current().Scenes().LoadScene(scene);
}

FW_REGISTER_COMPONENT(SceneDoor, fw::Component) {
  t.Field("scene", &SceneDoor::scene).Method("Open", &SceneDoor::Open);
}

}  // namespace fareway
