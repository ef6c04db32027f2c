// The road of one level as a player takes it: a returning player taps play, starts
// in the garage with the car the store names, picks a level, and arrives in the game
// scene. Helpers reach the mission's parts and drive the car through the runner's
// driving commands.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/drive_commands.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle.h"
#include "engine/vehicle/vehicle_input_relay.h"
#include "engine/vehicle/vehicle_spawner.h"
#include "engine/vehicle/vehicle_state.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "game/game_panel.h"
#include "game/lost_panel.h"
#include "game/parking_manager.h"
#include "game/time_script.h"
#include "game/win_panel.h"
#include "support/game_harness.h"

namespace fareway::testing {

class RoadTest : public ::testing::Test {
 protected:
  using Presets = std::vector<std::pair<std::string, fw::StoreValue>>;

  // Into the game scene: its objects are built and nothing of it has run yet.
  void EnterGame(Presets store = {}, const std::string& language = "en-US") {
    HarnessOptions options;
    options.language = language;
    options.store = {{"DrevanPackGetState", 1}};
    options.store.insert(options.store.end(), store.begin(), store.end());
    harness = std::make_unique<GameHarness>(options);
    harness->BootToMenu();
    ASSERT_EQ(harness->Click("MainPanel/playOneBtn"), std::nullopt);
    ASSERT_TRUE(harness->WaitForScene("GarageScene"));
    harness->Wait(0.5);
    ASSERT_EQ(harness->Click("GaragePanel/startBtn"), std::nullopt);
    harness->Wait(0.5);
    ASSERT_EQ(harness->Click("LevelPanel/levelButtons.0"), std::nullopt);
    ASSERT_TRUE(harness->WaitForScene("GameScene"));
    harness->ClearEvents();
  }
  // Into the game scene and through its first frame: the car is there, the pickup shown.
  void Play(Presets store = {}, const std::string& language = "en-US") {
    EnterGame(std::move(store), language);
    if (HasFatalFailure()) return;
    harness->Frames(1);
  }

  // The dice for the next stop choice: the first draw of the seed gives `stop`.
  static void FixNextStop(int stop) {
    for (uint64_t seed = 1;; ++seed) {
      fw::Random probe(seed);
      if (probe.RangeInclusive(0, GameManager::kStops - 1) == stop) {
        fw::Rand().Seed(seed);
        return;
      }
    }
  }

  // A finger on one of the in-game panel's controls ("GamePanel/accelBtn"), or off it.
  void Press(const std::string& target) { Finger(fw::PointerEventType::Down, target); }
  void Release(const std::string& target) { Finger(fw::PointerEventType::Up, target); }
  void Finger(fw::PointerEventType type, const std::string& target) {
    fw::GameObject* control = harness->Find(target);
    ASSERT_NE(control, nullptr) << target;
    const fw::PointerError refused = fw::GetUi().Send(type, control);
    ASSERT_FALSE(refused) << *refused;
  }
  // Events of a kind since `from` (an index into the kept events).
  size_t Count(const std::string& ev, const std::string& key, const std::string& value, size_t from = 0) const {
    size_t n = 0;
    const auto& events = harness->Events();
    for (size_t i = from; i < events.size(); ++i)
      if (events[i]["ev"] == ev && events[i][key] == value) ++n;
    return n;
  }
  size_t Mark() const { return harness->Events().size(); }

  void Frames(int n) { harness->Frames(n); }
  void Wait(double seconds) { harness->Wait(seconds); }

  static GameManager* Manager() { return fw::FindObjectOfType<GameManager>(); }
  static TimeScript* Timer() { return fw::FindObjectOfType<TimeScript>(true); }
  static fw::Vehicle* Car() { return fw::DrivenVehicle(); }
  static GamePanel* Panel() { return dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel")); }
  static bool Shown(const char* panel) {
    BasePanel* p = UIManager::Instance().FindPanel(panel);
    return p && p->GetGameObject()->ActiveSelf();
  }
  static ParkingManager* Zone(bool pickup) {
    GameManager* m = Manager();
    fw::GameObject* stops = (pickup ? m->_Pickup_Stops : m->_Drop_Stops).Get();
    const int index = pickup ? m->_Station_Pickup_Flag : m->_Station_Drop_Flag;
    return stops->GetChild(static_cast<size_t>(index))->GetComponentInChildren<ParkingManager>(true);
  }
  std::string TimeText() const {
    GamePanel* panel = Panel();
    return panel && panel->timeText ? panel->timeText->text : "<no time text>";
  }
  int Stored(const std::string& key, int fallback = -99) const { return harness->Store().GetInt(key, fallback); }

  void Teleport(const std::string& where) {
    const DriveResult failed = fareway::Teleport(where);
    ASSERT_FALSE(failed) << failed->text;
  }
  DriveResult Drive(const std::string& where, double seconds = kAutodriveSeconds) {
    return fareway::Autodrive(where, seconds, [this] { harness->Frames(1); });
  }
  // Picks the passenger up (by teleport) and waits out the hold.
  void PickUp() {
    Teleport("pickup");
    Wait(ParkingManager::kHold + 0.2);
  }

  std::unique_ptr<GameHarness> harness;
};

}  // namespace fareway::testing
