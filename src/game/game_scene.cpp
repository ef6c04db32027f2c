/*
 * Sets up a ride when the game scene loads. Awake opens the GamePanel, whose Init looks this
 * component up to reach control; Start then spawns the stored car, paints it with the skin in use
 * and schedules ShowAd.
 */
#include "game/game_scene.h"

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_input_relay.h"
#include "engine/vehicle/vehicle_spawner.h"
#include "game/car_paint.h"
#include "game/game_panel.h"
#include "host/client_ide_system.h"

namespace fareway {

void GameScene::Awake() { UIManager::Instance().ShowPanel<GamePanel>(); }

void GameScene::Start() {
  // A stored id the spawner has no car for is refused there, with its own error line.
  const int32_t index = fw::Runtime::Current().GetStore().GetInt(SaveCurrentTrainName, 0);
  // Spawn can return null, and then there is nothing to paint. With no id stored, index is 0, the
  // first template.
  if (fw::VehicleSpawner* spawner = vehicleSpawner.Get()) {
    if (fw::Vehicle* car = spawner->Spawn(index)) PaintCar(car->GetGameObject(), SkinInUse());
  } else {
    fw::LogError("GameScene '" + GetGameObject()->Name() + "': no vehicleSpawner set; no car to drive");
  }
  // The delayed call holds a Ref, so it does nothing if the scene has been left within that
  // second.
  fw::Ref<GameScene> self(this);
  Invoke([self] {
    if (GameScene* scene = self.Get()) scene->ShowAd();
  }, 1.0f);
}

void GameScene::ShowAd() { ClientIdeSystem::Control("onReqOperate", 2); }

FW_REGISTER_COMPONENT(GameScene, fw::Component) {
  t.Field("control", &GameScene::control)
      .Field("vehicleSpawner", &GameScene::vehicleSpawner)
      .Field("SaveCurrentTrainName", &GameScene::SaveCurrentTrainName)
      .Method("ShowAd", &GameScene::ShowAd);
}

}  // namespace fareway
