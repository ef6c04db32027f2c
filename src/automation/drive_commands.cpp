#include "automation/drive_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_state.h"
#include "engine/vehicle/vehicle_wheel.h"
#include "game/game_manager.h"
#include "game/game_panel.h"
#include "game/limit_out.h"
#include "game/parking_manager.h"
#include "game/road_network.h"

namespace fareway {

namespace {

using fw::Vector3;

constexpr float kDegrees = 57.2957795f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
Vector3 FlatUnit(Vector3 v) {
  v = Flat(v);
  const float n = glm::length(v);
  return n > 1e-5f ? v / n : Vector3(0, 0, -1);
}
Vector3 RightOf(Vector3 forward) { return {-forward.z, 0, forward.x}; }

bool PanelShown(BasePanel* panel) { return panel && panel->GetGameObject()->ActiveSelf(); }

// The zone of the stop the mission waits at: "pickup" the chosen pickup stop,
// "drop" the chosen drop stop (once the passenger is aboard).
ParkingManager* StopZone(const std::string& where, std::string& why) {
  GameManager* manager = fw::FindObjectOfType<GameManager>();
  if (!manager) {
    why = "there is no mission (no GameManager) in this scene";
    return nullptr;
  }
  const bool pickup = where == "pickup";
  fw::GameObject* stops = (pickup ? manager->_Pickup_Stops : manager->_Drop_Stops).Get();
  const int index = pickup ? manager->_Station_Pickup_Flag : manager->_Station_Drop_Flag;
  fw::GameObject* stop = stops && index >= 0 && static_cast<size_t>(index) < stops->ChildCount()
                             ? stops->GetChild(static_cast<size_t>(index))
                             : nullptr;
  if (!stop || !stop->ActiveInHierarchy()) {
    why = pickup ? "no pickup stop is shown" : "no drop stop is chosen yet (the passenger is not aboard)";
    return nullptr;
  }
  ParkingManager* zone = stop->GetComponentInChildren<ParkingManager>();
  if (!zone) why = fmt::format("the {} stop '{}' has no zone", where, stop->Name());
  return zone;
}

// The middle of a zone's box, in the world.
Vector3 ZoneCentre(const fw::GameObject& zone) {
  const fw::Transform* t = zone.GetTransform();
  const auto* box = zone.GetComponent<fw::BoxCollider>();
  return t->TransformPoint(box ? box->center : Vector3(0, 0, 0));
}

// The height of the ground under a point (triggers and the car itself ignored).
float GroundUnder(const Vector3& point, const fw::Vehicle& car) {
  auto hit = fw::Physics().Raycast(point + Vector3(0, 30, 0), {0, -1, 0}, 80);
  // A ray from above may land on the car's own roof when it is already there.
  if (hit && hit->rigidBody && hit->rigidBody == car.Body())
    hit = fw::Physics().Raycast(hit->point + Vector3(0, -0.05f, 0), {0, -1, 0}, 80);
  return hit ? hit->point.y : point.y;
}

void PlaceCar(fw::Vehicle& car, const Vector3& at) {
  Vector3 spot = at;
  spot.y = GroundUnder(at, car) + 0.05f;
  car.GetTransform()->SetPosition(spot);
  if (fw::RigidBody* body = car.Body(); body && !body->IsKinematic()) {
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
}

// --- the autodriver -------------------------------------------------------------------

// Drives like a careful player with the four on-screen controls: follows the road
// network's route in the right-hand lane, slows for corners, holds a steering button
// through each corner and keeps in lane between them with short taps, waits with
// its hands off while the car is held at a stop, and backs off when it runs into
// something.
class Autodriver {
 public:
  Autodriver(fw::Vehicle& car, GamePanel& panel, ParkingManager& zone, RoadNetwork* roads)
      : car_(&car), panel_(&panel), zone_(&zone), roads_(roads) {
    // Front to rear axle, for the turning circle.
    float front = 0, rear = 0;
    bool any = false;
    for (const auto& child : car.GetGameObject()->Children()) {
      if (!child->GetComponent<fw::VehicleWheel>()) continue;
      const float z = child->GetTransform()->LocalPosition().z;
      front = any ? std::min(front, z) : z;
      rear = any ? std::max(rear, z) : z;
      any = true;
    }
    if (any && rear - front > 0.5f) wheelbase_ = rear - front;
  }

  DriveResult Run(const std::string& where, double seconds, const std::function<void()>& frame);

 private:
  struct Control {
    fw::Ref<GameButton> button;
    const char* name;
    bool down = false;
    int since = 1000;  // frames since it last changed
  };

  void Plan();
  bool Corner(const fw::Vehicle& car, float speed, float dt);
  void Steer(float wanted);
  void Pedals(float targetSpeed, float speed);
  float TargetSpeed() const;
  Vector3 LookAhead(float distance) const;
  void Advance();
  bool Press(Control& control, bool down);
  bool ReleaseAll();

  fw::Ref<fw::Vehicle> car_;
  fw::Ref<GamePanel> panel_;
  fw::Ref<ParkingManager> zone_;
  fw::Ref<RoadNetwork> roads_;  // none: straight for the stop

  Control accel_{nullptr, "accelBtn"};
  Control brake_{nullptr, "brakeBtn"};
  Control left_{nullptr, "leftBtn"};
  Control right_{nullptr, "rightBtn"};
  std::string refused_;

  std::vector<Vector3> path_;
  size_t segment_ = 0;  // the path segment the car is on
  Vector3 onPath_{0, 0, 0};
  double stuckFor_ = 0;
  double backingFor_ = 0;
  int backingSteer_ = 0;
  float wheelbase_ = 2.5f;
  int cornerTurn_ = 0;  // while taking a corner: the steering held, +1 right, -1 left
  Vector3 cornerOut_{0, 0, -1};
  double cornerFor_ = 0;
  size_t cornerVertex_ = static_cast<size_t>(-1);
  int tapDirection_ = 0;
  int tapFrames_ = 0;   // left of the tap being made
  int restFrames_ = 0;  // before the next tap
};

// Degrees from a to b about world up, positive when b lies to the right.
float TurnFrom(const Vector3& a, const Vector3& b) {
  return std::atan2(glm::dot(b, RightOf(a)), glm::dot(b, a)) * kDegrees;
}

constexpr float kLane = 2.5f;          // right of the centre line
constexpr float kCruise = 14;          // m/s, about 50 km/h
constexpr float kCornerSpeed = 7;      // m/s through a right-angled turn
constexpr float kComfortBrake = 3.5f;  // m/s^2 planned deceleration
constexpr float kTapFrom = 1.5f;       // degrees of wheel turn wanted before a tap is worth it
constexpr int kTapRest = 12;           // frames between taps
constexpr int kPedalDwell = 12;        // frames a foot stays on (or off) a pedal
constexpr float kHoldOut = 8;          // degrees from the new street's heading to let a corner go

void Autodriver::Plan() {
  const fw::Vehicle* car = car_.Get();
  const Vector3 position = Flat(car->GetTransform()->Position());
  const Vector3 heading = FlatUnit(car->GetTransform()->Forward());
  const Vector3 goal = Flat(ZoneCentre(*zone_->GetGameObject()));
  std::vector<Vector3> points{position};
  if (const RoadNetwork* roads = roads_.Get()) {
    if (auto place = roads->Locate(position, heading)) {
      const std::vector<int> route = roads->Route(*place, roads->NearestNode(goal));
      for (int node : route) points.push_back(Flat(roads->nodes[static_cast<size_t>(node)]));
    }
  }
  points.push_back(goal);
  // Keep to the right-hand lane: every point after the car's own moves right of the
  // way the route goes there, corners on the mitre of both legs.
  path_.assign(1, points.front());
  for (size_t k = 1; k < points.size(); ++k) {
    const Vector3 in = FlatUnit(points[k] - points[k - 1]);
    const Vector3 out = k + 1 < points.size() ? FlatUnit(points[k + 1] - points[k]) : in;
    const Vector3 r1 = RightOf(in), r2 = RightOf(out);
    const float miter = 1 + glm::dot(r1, r2);
    const Vector3 offset = miter > 0.2f ? (r1 + r2) * (kLane / miter) : r1 * kLane;
    if (glm::length(points[k] - points[k - 1]) < 0.5f) continue;
    path_.push_back(points[k] + offset);
  }
  path_.back() = goal;  // the zone itself, lane or not
  segment_ = 0;
  onPath_ = path_.front();
}

void Autodriver::Advance() {
  const Vector3 position = Flat(car_->GetTransform()->Position());
  float best = 1e9f;
  size_t bestSegment = segment_;
  // Only a few segments ahead: a route that passes near itself must not skip a block.
  for (size_t s = segment_; s + 1 < path_.size() && s < segment_ + 3; ++s) {
    const Vector3 a = path_[s], b = path_[s + 1];
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(position - a, ab) / len2, 0.0f, 1.0f) : 1.0f;
    const Vector3 p = a + ab * t;
    const float d = glm::length(position - p);
    if (d < best - 0.01f) {
      best = d;
      bestSegment = s;
      onPath_ = p;
    }
  }
  segment_ = bestSegment;
}

Vector3 Autodriver::LookAhead(float distance) const {
  Vector3 from = onPath_;
  for (size_t s = segment_; s + 1 < path_.size(); ++s) {
    const float left = glm::length(path_[s + 1] - from);
    if (left >= distance) return from + FlatUnit(path_[s + 1] - from) * distance;
    // Up to a corner, the aim stays on this street: the corner is taken on its own.
    if (s + 2 < path_.size() &&
        std::abs(TurnFrom(FlatUnit(path_[s + 1] - path_[s]), FlatUnit(path_[s + 2] - path_[s + 1]))) >= 45) {
      const Vector3 dir = FlatUnit(path_[s + 1] - path_[s]);
      return path_[s + 1] + dir * (distance - left);
    }
    distance -= left;
    from = path_[s + 1];
  }
  return path_.back();
}

float Autodriver::TargetSpeed() const {
  float target = kCruise;
  float along = 0;
  Vector3 from = onPath_;
  for (size_t s = segment_; s + 1 < path_.size(); ++s) {
    along += glm::length(path_[s + 1] - from);
    from = path_[s + 1];
    if (s + 2 >= path_.size() || along > 80) break;
    const Vector3 in = FlatUnit(path_[s + 1] - path_[s]);
    const Vector3 out = FlatUnit(path_[s + 2] - path_[s + 1]);
    const float turn = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f)) * kDegrees;
    if (turn < 20) continue;
    const float corner = turn >= 80 ? kCornerSpeed : fw::Lerp(kCruise, kCornerSpeed, (turn - 20) / 60);
    const float room = std::max(0.0f, along - 4);
    target = std::min(target, std::sqrt(corner * corner + 2 * kComfortBrake * room));
  }
  return target;
}

bool Autodriver::Press(Control& control, bool down) {
  if (control.down == down) {
    ++control.since;
    return true;
  }
  GameButton* button = control.button.Get();
  fw::GameObject* target = button ? button->GetGameObject() : nullptr;
  if (auto refused = fw::GetUi().Send(down ? fw::PointerEventType::Down : fw::PointerEventType::Up, target)) {
    refused_ = fmt::format("{} {}: {}", down ? "down" : "up", control.name, *refused);
    return false;
  }
  control.down = down;
  control.since = 0;
  return true;
}

bool Autodriver::ReleaseAll() {
  bool ok = true;
  for (Control* c : {&accel_, &brake_, &left_, &right_})
    if (c->down && c->button) ok = Press(*c, false) && ok;
  return ok;
}

// Corners are taken the way a thumb on a button takes them: straight on to the
// turn-in point, then the button held until the car faces down the new street.
bool Autodriver::Corner(const fw::Vehicle& car, float speed, float dt) {
  const Vector3 heading = FlatUnit(car.GetTransform()->Forward());
  if (cornerTurn_ != 0) {
    cornerFor_ += dt;
    if (TurnFrom(heading, cornerOut_) * static_cast<float>(cornerTurn_) <= kHoldOut || cornerFor_ > 4) {
      cornerTurn_ = 0;
      return false;
    }
  } else {
    const size_t v = segment_ + 1;
    if (v + 1 >= path_.size() || v == cornerVertex_) return false;
    const Vector3 in = FlatUnit(path_[v] - path_[segment_]);
    const Vector3 out = FlatUnit(path_[v + 1] - path_[v]);
    const float turn = TurnFrom(in, out);
    if (std::abs(turn) < 45) return false;
    // The full lock at this speed, as the car narrows it, and the arc it draws.
    const float share = std::clamp(std::abs(speed) * 3.6f / std::max(car.maxSpeed, 1.0f), 0.0f, 1.0f);
    const float lock = fw::Lerp(car.maxSteerAngle, car.highSpeedSteerAngle, share);
    const float radius = wheelbase_ / std::tan(std::max(lock, 5.0f) / kDegrees);
    const float ramp = std::abs(speed) * lock / std::max(car.steerSpeed, 1.0f) * 0.5f;
    const float turnIn = radius * std::tan(std::abs(turn) * 0.5f / kDegrees) + ramp;
    const Vector3 position = Flat(car.GetTransform()->Position());
    if (glm::dot(path_[v] - position, in) > turnIn) return false;
    cornerTurn_ = turn > 0 ? 1 : -1;
    cornerOut_ = out;
    cornerVertex_ = v;
    cornerFor_ = 0;
  }
  Press(cornerTurn_ > 0 ? left_ : right_, false);
  Press(cornerTurn_ > 0 ? right_ : left_, true);
  return true;
}

// Between corners the car is kept in lane with short taps, each long enough for the
// error, then a pause to see what it did: a thumb, not a servo.
void Autodriver::Steer(float wanted) {
  int direction = 0;
  if (tapFrames_ > 0) {
    --tapFrames_;
    direction = tapDirection_;
    if (tapFrames_ == 0) restFrames_ = kTapRest;
  } else if (restFrames_ > 0) {
    --restFrames_;
  } else if (std::abs(wanted) > kTapFrom) {
    tapDirection_ = wanted > 0 ? 1 : -1;
    tapFrames_ = std::clamp(static_cast<int>(std::lround(std::abs(wanted))) + 1, 3, 12) - 1;
    direction = tapDirection_;
  }
  // One finger at a time: the button let go first, as releasing either sets 0.
  if (direction != 1) Press(right_, false);
  if (direction != -1) Press(left_, false);
  if (direction == 1) Press(right_, true);
  if (direction == -1) Press(left_, true);
}

void Autodriver::Pedals(float targetSpeed, float speed) {
  // A foot stays on a pedal (or off it) for a while, as a player's would: gas until a
  // little over the speed wanted, then coast; brake only when well over it.
  bool gas = accel_.down, brake = brake_.down;
  if (accel_.since >= kPedalDwell && brake_.since >= kPedalDwell) {
    if (brake) {
      brake = speed > targetSpeed - 0.3f && speed > 1.5f;
    } else if (speed > targetSpeed + 1.5f && speed > 1.5f) {  // braking at a standstill would back up
      brake = true;
    }
    if (gas) {
      gas = !brake && speed < targetSpeed + 0.3f;
    } else {
      gas = !brake && speed < targetSpeed - 1.2f;
    }
  }
  Press(brake_, brake);
  Press(accel_, gas);
}

DriveResult Autodriver::Run(const std::string& where, double seconds, const std::function<void()>& frame) {
  accel_.button = panel_->accelBtn;
  brake_.button = panel_->brakeBtn;
  left_.button = panel_->leftBtn;
  right_.button = panel_->rightBtn;
  for (const Control* c : {&accel_, &brake_, &left_, &right_})
    if (!c->button) return DriveError{fmt::format("autodrive {}: GamePanel has no {}", where, c->name), true};

  fw::Runtime& rt = fw::Runtime::Current();
  const double start = rt.GetTime().unscaledTime;
  Plan();
  auto fail = [&](const std::string& why) {
    ReleaseAll();
    return DriveError{fmt::format("autodrive {}: {}", where, why), false};
  };
  for (;;) {
    ParkingManager* zone = zone_.Get();
    fw::Vehicle* car = car_.Get();
    if (!car) return fail("the car is gone");
    if (!zone) return fail("the stop is gone");
    if (zone->_Move_People) {
      if (!ReleaseAll()) return fail(refused_);
      return std::nullopt;
    }
    UIManager& ui = UIManager::Instance();
    if (PanelShown(ui.FindPanel("LostPanel")))
      return fail(fmt::format("the mission was lost {:.1f} s in, before the car arrived",
                              rt.GetTime().unscaledTime - start));
    if (PanelShown(ui.FindPanel("WinPanel"))) return fail("the mission was already won");
    if (rt.GetTime().unscaledTime - start >= seconds)
      return fail(fmt::format("did not arrive within {:g} s", seconds));

    const fw::Transform* t = car->GetTransform();
    const Vector3 position = Flat(t->Position());
    const Vector3 heading = FlatUnit(t->Forward());
    const float speed = car->ForwardSpeed();
    const fw::RigidBody* body = car->Body();
    if (body && body->IsKinematic()) {
      // Held at a stop: hands off until the car is let go.
      if (!ReleaseAll()) return fail(refused_);
      frame();
      continue;
    }

    Advance();
    if (glm::length(position - onPath_) > 12) Plan();  // knocked off the route
    const float ahead = std::clamp(4 + 0.9f * std::abs(speed), 6.0f, 16.0f);
    const Vector3 aim = LookAhead(ahead);
    const Vector3 to = FlatUnit(aim - position);
    const float alpha = std::atan2(glm::dot(to, RightOf(heading)), glm::dot(to, heading));
    const float wanted = std::atan(2 * wheelbase_ * std::sin(alpha) / ahead) * kDegrees;

    if (backingFor_ > 0) {
      // Backing away from whatever stopped the car, wheels turned the other way.
      backingFor_ -= rt.GetTime().unscaledDeltaTime;
      Press(accel_, false);
      Press(brake_, true);
      Press(backingSteer_ > 0 ? left_ : right_, false);
      Press(backingSteer_ > 0 ? right_ : left_, true);
      if (backingFor_ <= 0) {
        Press(brake_, false);
        Plan();
      }
    } else {
      if (!Corner(*car, speed, rt.GetTime().deltaTime)) Steer(wanted);
      float target = TargetSpeed();
      if (std::abs(alpha) * kDegrees > 60) target = std::min(target, 4.0f);
      Pedals(target, speed);
      stuckFor_ = (accel_.down && std::abs(speed) < 0.6f) ? stuckFor_ + rt.GetTime().deltaTime : 0;
      if (stuckFor_ > 1.2) {
        stuckFor_ = 0;
        backingFor_ = 1.6;
        backingSteer_ = wanted >= 0 ? -1 : 1;
      }
    }
    if (!refused_.empty()) return fail(refused_);
    frame();
  }
}

std::optional<double> Seconds(const std::string& s) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
  return v;
}

}  // namespace

bool IsDriveCommand(const std::string& command, const std::vector<std::string>& args) {
  return command == "teleport" || command == "autodrive" ||
         (command == "dump" && args.size() == 1 && args[0] == "car");
}

std::optional<Json> CarDump() {
  const auto state = fw::DrivenVehicleState();
  if (!state) return std::nullopt;
  const Vector3 p = state->position;
  return Json{{"position", {p.x, p.y, p.z}},
              {"speed", state->speed},
              {"kinematic", state->kinematic},
              {"throttle", state->hasRelay ? state->relayThrottle : state->throttle},
              {"brake", state->hasRelay ? state->relayBrake : state->brake},
              {"steer", state->hasRelay ? state->relaySteer : state->steer}};
}

DriveResult Teleport(const std::string& where) {
  if (where != "pickup" && where != "drop" && where != "out")
    return DriveError{"usage: teleport pickup|drop|out", true};
  fw::Vehicle* car = fw::DrivenVehicle();
  if (!car) return DriveError{"teleport " + where + ": there is no driven car", true};
  if (where == "out") {
    LimitOut* bounds = fw::FindObjectOfType<LimitOut>();
    if (!bounds) return DriveError{"teleport out: this scene has no out-of-bounds zone", true};
    PlaceCar(*car, ZoneCentre(*bounds->GetGameObject()));
    return std::nullopt;
  }
  std::string why;
  ParkingManager* zone = StopZone(where, why);
  if (!zone) return DriveError{"teleport " + where + ": " + why, true};
  PlaceCar(*car, ZoneCentre(*zone->GetGameObject()));
  return std::nullopt;
}

DriveResult Autodrive(const std::string& where, double seconds, const std::function<void()>& frame) {
  if (where != "pickup" && where != "drop") return DriveError{"usage: autodrive pickup|drop [SECONDS]", true};
  fw::Vehicle* car = fw::DrivenVehicle();
  if (!car) return DriveError{"autodrive " + where + ": there is no driven car", true};
  auto* panel = dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel"));
  if (!panel) return DriveError{"autodrive " + where + ": the in-game panel is not up", true};
  std::string why;
  ParkingManager* zone = StopZone(where, why);
  if (!zone) return DriveError{"autodrive " + where + ": " + why, true};
  if (zone->_Move_People) return std::nullopt;  // already there
  RoadNetwork* roads = fw::FindObjectOfType<RoadNetwork>();
  Autodriver driver(*car, *panel, *zone, roads);
  return driver.Run(where, seconds, frame);
}

DriveResult RunDriveCommand(const std::string& command, const std::vector<std::string>& args,
                            const std::function<void()>& frame, std::optional<Json>& dump) {
  if (command == "dump") {
    dump = CarDump();
    if (!dump) return DriveError{"dump car: there is no driven car", true};
    return std::nullopt;
  }
  if (command == "teleport") {
    if (args.size() != 1) return DriveError{"usage: teleport pickup|drop|out", true};
    return Teleport(args[0]);
  }
  if (args.empty() || args.size() > 2) return DriveError{"usage: autodrive pickup|drop [SECONDS]", true};
  double seconds = kAutodriveSeconds;
  if (args.size() == 2) {
    auto s = Seconds(args[1]);
    if (!s) return DriveError{"usage: autodrive pickup|drop [SECONDS]", true};
    seconds = *s;
  }
  return Autodrive(args[0], seconds, frame);
}

}  // namespace fareway
