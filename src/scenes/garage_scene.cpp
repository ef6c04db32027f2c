#include "scenes/garage_scene.h"

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/core/time.h"
#include "game/car_paint.h"
#include "host/client_ide_system.h"
#include "ui/shops/garage_panel.h"

namespace fareway {

void GarageScene::Start() {
  fw::Time::SetTimeScale(1);
  const int skin = SkinInUse();
  for (const auto& train : trains) PaintCar(train.Get(), skin);
  UIManager::Instance().ShowPanel<GaragePanel>();
  fw::Ref<GarageScene> self(this);
  Invoke([self] {
    if (GarageScene* scene = self.Get()) scene->ShowAd();
  }, 0.5f);
}

void GarageScene::ShowAd() { ClientIdeSystem::Control("onReqOperate", 3); }

FW_REGISTER_COMPONENT(GarageScene, fw::Component) { t.Field("trains", &GarageScene::trains); }

}  // namespace fareway
