/*
 * Reads tempLevelId only for the log and passes nothing to GameScene, so the level must be chosen
 * before Next runs.
 */
#include "scenes/load_scene.h"

#include "core/brawn_manager.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

void LoadScene::Next() {
  fw::LogInfo("关卡:" + std::to_string(BrawnManager::Instance().tempLevelId));
  fw::Runtime::Current().Scenes().LoadScene("GameScene");
}

FW_REGISTER_COMPONENT(LoadScene, LoadingSceneBase) {}

}  // namespace fareway
