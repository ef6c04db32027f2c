/*
 * Start paints the trains in the skin in use, records the camera's place and opens the garage
 * panel. Update then turns the deck and places the camera anew from that record, so a change of
 * screen shape takes effect on the next frame.
 */
#include "scenes/garage_scene.h"

#include <algorithm>

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/reflect.h"
#include "engine/ui/screen.h"
#include "engine/vehicle/vehicle.h"
#include "game/car_paint.h"
#include "host/client_ide_system.h"
#include "ui/shops/garage_panel.h"

namespace fareway {

void GarageScene::Start() {
  fw::Time::SetTimeScale(1);
  const int skin = SkinInUse();
  for (const auto& train : trains) PaintCar(train.Get(), skin);
  if (fw::GameObject* cam = camera.Get()) {
    cameraHome_ = cam->GetTransform()->LocalPosition();
    cameraPlaced_ = true;
  }
  UIManager::Instance().ShowPanel<GaragePanel>();
  // The delayed call holds a Ref and checks it, so nothing is sent if the scene is gone within the
  // half second.
  fw::Ref<GarageScene> self(this);
  Invoke([self] {
    if (GarageScene* scene = self.Get()) scene->ShowAd();
  }, 0.5f);
}

float GarageScene::CameraDistanceFactor(float aspect, float framed) {
  // The negated tests also catch NaN. Framed at 16:9, a 4:3 screen gives 1.78 / 1.33 = 1.33, while
  // 21:9 gives 0.76 and is held at 1.
  if (!(aspect > 0) || !(framed > 0)) return 1;
  return std::clamp(framed / aspect, 1.0f, 3.0f);
}

void GarageScene::Update() {
  const float turn = turnSpeed * fw::Time::DeltaTime();
  for (fw::GameObject* turned : {turntable.Get(), turnedCars.Get()})
    if (turned) turned->GetTransform()->Rotate({0, 1, 0}, turn);
  if (fw::GameObject* cam = camera.Get(); cam && cameraPlaced_) {
    const fw::Vector2 screen = fw::Screen::Size();
    // A height of 0 cannot be divided by; framedAspect stands in and yields a factor of 1.
    const float aspect = screen.y > 0 ? screen.x / screen.y : framedAspect;
    // Back along the line from the turntable's centre, at the height the car is seen from.
    const fw::Vector3 target{0, 0.9f, 0};
    // Measured from cameraHome_, not from the current position, or the factor would compound every
    // frame.
    cam->GetTransform()->SetLocalPosition(target + (cameraHome_ - target) * CameraDistanceFactor(aspect, framedAspect));
  }
}

// The first active train decides alone: later ones are not tried even if it holds no fw::Vehicle.
const fw::Vehicle* GarageScene::ShownVehicle() const {
  for (const auto& train : trains)
    if (const fw::GameObject* go = train.Get(); go && go->ActiveSelf())
      return go->GetComponentInChildren<fw::Vehicle>(true);
  return nullptr;
}

void GarageScene::ShowAd() { ClientIdeSystem::Control("onReqOperate", 3); }

FW_REGISTER_COMPONENT(GarageScene, fw::Component) {
  t.Field("trains", &GarageScene::trains)
      .Field("turntable", &GarageScene::turntable)
      .Field("turnedCars", &GarageScene::turnedCars)
      .Field("camera", &GarageScene::camera)
      .Field("turnSpeed", &GarageScene::turnSpeed)
      .Field("framedAspect", &GarageScene::framedAspect);
}

}  // namespace fareway
