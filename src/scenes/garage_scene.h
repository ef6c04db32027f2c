// The garage scene's controller: the garage panel, and half a second later the
// garage's operation slot offered to the host. The showroom's turntable turns the
// car on show slowly, and the camera stands back on narrow screens so the longest
// car always fits between the panel's arrows.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fw {
class Vehicle;
}

namespace fareway {

class GarageScene : public fw::Component {
 public:
  std::vector<fw::Ref<fw::GameObject>> trains;  // the vehicles on show, in display order
  fw::Ref<fw::GameObject> turntable;            // the deck that turns (optional)
  fw::Ref<fw::GameObject> turnedCars;           // turns with the deck (optional)
  fw::Ref<fw::GameObject> camera;               // stands back on narrow screens (optional)
  float turnSpeed = 12;                         // degrees per second
  float framedAspect = 16.0f / 9.0f;            // the camera's place frames the cars at this shape

  void ShowAd();
  // The vehicle of the train on show (the first active one), or null.
  const fw::Vehicle* ShownVehicle() const;

  // How far from its place the camera stands back at a screen of this aspect
  // (width / height): 1 at framedAspect or wider, more on narrower screens so the
  // same width of showroom stays in view.
  static float CameraDistanceFactor(float aspect, float framedAspect);

 protected:
  void Start() override;
  void Update() override;

 private:
  fw::Vector3 cameraHome_{0, 0, 0};
  bool cameraPlaced_ = false;
};

}  // namespace fareway
