// The garage's stat bars for the car on show: speed, acceleration and handling, read
// from its vehicle template. Each bar is the car's share of the best value among the
// garage's cars (the best fills its bar), never less than a sliver, so every car
// shows where it stands against the others. The bars glide to a new car's values
// when the garage pages.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace fw {
class Vehicle;
}

namespace fareway {

class GarageScene;

struct CarRatings {
  float speed = 0;         // top speed, km/h
  float acceleration = 0;  // engine force per kilogram, m/s^2
  float handling = 0;      // tyre grip times how far and how fast the wheels steer
};

// The raw values of one car (its body's mass comes from the RigidBody beside the vehicle).
CarRatings RateCar(const fw::Vehicle& vehicle);
// The bars of `car` among `all`: each value over the best of its kind, at least kMinBar.
std::array<float, 3> StatBars(const CarRatings& car, const std::vector<CarRatings>& all);

class CarStats : public fw::Component {
 public:
  static constexpr float kMinBar = 0.08f;
  fw::Ref<fw::Image> speedBar;
  fw::Ref<fw::Image> accelerationBar;
  fw::Ref<fw::Image> handlingBar;
  float glideTime = 0.25f;  // seconds a bar takes to reach a new value

 protected:
  void Update() override;

 private:
  fw::Ref<GarageScene> scene_;
  int shown_ = -2;  // index of the train the bars show (-1: none yet found)
  std::array<float, 3> target_{0, 0, 0};
};

}  // namespace fareway
