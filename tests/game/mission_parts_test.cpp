// The mission's small parts on their own, in scenes of their own: the typed brief
// (its table of level briefs, the targets, the alternative cars), the waypoint
// walker and the pointer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/ui/text_3d.h"
#include "game/followhorse.h"
#include "game/look_tar.h"
#include "game/wps_manager.h"

namespace fareway {
namespace {

using nlohmann::json;

// A scene of one brief board, written to a folder of its own and opened by name.
class BriefTest : public ::testing::Test {
 protected:
  // Writes the scene files, starts a runtime on them, fills the store, then loads the scene. It
  // holds ASSERTs, so callers wrap it in ASSERT_NO_FATAL_FAILURE where they go on to use the
  // board.
  void Open(const std::string& sceneName, json briefFields, std::vector<std::pair<std::string, int>> store = {}) {
    // The process id and the fixture's address together keep folders apart, between processes and
    // between fixtures alive at the same time.
    dir = std::filesystem::temp_directory_path() /
          ("fareway_brief_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir / "Scenes");
    std::ofstream(dir / "Scenes" / "BuildList.json") << json{{"scenes", {sceneName}}}.dump();
    json brief = {{"type", "followhorse"}, {"breff", "Board/Text"}, {"adio", "Sounds/Button"},
                  {"Bikes", {"Bikes/Bike0", "Bikes/Bike1", "Bikes/Bike2", "Bikes/Bike3"}}};
    // Adds the test's fields to the defaults above; a field of the same name replaces the default.
    brief.update(briefFields);
    json bikes = json::array();
    // All four start hidden, so a model seen active later was switched on by the board.
    for (int i = 0; i < 4; ++i) bikes.push_back({{"name", "Bike" + std::to_string(i)}, {"active", false}});
    json targets = json::array();
    for (const char* name : {"Rex", "Vera", "Mo"}) targets.push_back({{"name", name}});
    // In nlohmann's brace lists, a list made only of pairs that begin with a string becomes an
    // object, and other lists become arrays. The extra braces around components and children are
    // what keep those arrays.
    const json scene = {
        {"objects",
         {{{"name", "Board"},
           {"components", {{{"type", "AudioSource"}, {"playOnAwake", false}}, brief}},
           {"children", {{{"name", "Text"}, {"components", {{{"type", "Text3D"}, {"text", initialText}}}}}}}},
          {{"name", "Bikes"}, {"children", bikes}},
          {{"name", "Targets"}, {"children", targets}}}}};
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // runtime reads it.
    std::ofstream(dir / "Scenes" / (sceneName + ".json")) << scene.dump();

    fw::RuntimeOptions options;
    options.assetsDir = dir;
    // The test's own folder holds scenes only; Sounds/Button has to come from these shared assets.
    options.extraAssetsDirs = {FAREWAY_ASSETS_DIR};
    runtime = std::make_unique<fw::Runtime>(std::move(options));
    // The store is filled before the scene loads, so the board finds the values when it starts.
    for (const auto& [key, value] : store) runtime->GetStore().SetInt(key, value);
    ASSERT_TRUE(runtime->Scenes().LoadSceneNow(sceneName));
    board = fw::FindObjectOfType<followhorse>();
    ASSERT_NE(board, nullptr);
  }
  void TearDown() override {
    // The runtime goes first, while its folder still exists; the error code then keeps a failed
    // removal from throwing.
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string Typed() const { return board->breff->text; }
  bool BikeShown(int i) const { return board->Bikes[static_cast<size_t>(i)]->ActiveSelf(); }

  std::filesystem::path dir;
  // Has to be set before Open, which writes it into the scene file.
  std::string initialText;
  std::unique_ptr<fw::Runtime> runtime;
  // Not owned: it points into the loaded scene and is valid only as long as runtime is.
  followhorse* board = nullptr;
};

// The scene's name selects the brief. Harbour is the case without a table entry, where the scene's
// own text is kept.
struct Level {
  const char* scene;
  const char* brief;
};

class BriefTableTest : public BriefTest, public ::testing::WithParamInterface<Level> {};

TEST_P(BriefTableTest, IsTypedInASecondAfterTheStartOneCharacterAStep) {
  ASSERT_NO_FATAL_FAILURE(Open(GetParam().scene, {{"brief", "The scene's own brief"}}));
  const std::string brief = GetParam().brief;
  runtime->RunFor(0.9);
  EXPECT_EQ(Typed(), "");
  // Now 0.1 seconds past the start of typing: some characters are there, but not the whole brief.
  runtime->RunFor(0.2);
  EXPECT_FALSE(Typed().empty());
  EXPECT_LT(Typed().size(), brief.size());
  EXPECT_EQ(brief.compare(0, Typed().size(), Typed()), 0) << "a beginning of the brief: " << Typed();
  EXPECT_TRUE(board->GetComponent<fw::AudioSource>()->IsPlaying()) << "each character ticks";
  // Allows 0.05 seconds a character and half a second more: the 20 characters of Level3 get 1 +
  // 0.5 = 1.5 seconds, which also lets the last tick end.
  runtime->RunFor(0.05 * static_cast<double>(brief.size()) + 0.5);
  EXPECT_EQ(Typed(), brief);
  EXPECT_FALSE(board->GetComponent<fw::AudioSource>()->IsPlaying()) << "the tick stops with the typing";
}

// Briefs are compared exactly, so the trailing space of Level11 counts.
INSTANTIATE_TEST_SUITE_P(Scenes, BriefTableTest,
                         ::testing::Values(Level{"Level3", "Drive above 165 km/h"},
                                           Level{"Level11", "Drive to the bank "},
                                           Level{"Level15", "Drive back to home"},
                                           Level{"Harbour", "The scene's own brief"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(BriefTest, AnEmptyBriefStopsTypingOnTheFirstStepAndLeavesTheTextAsItWas) {
  initialText = "Go!";
  ASSERT_NO_FATAL_FAILURE(Open("Harbour", {{"brief", ""}}));
  // Just past the one-second wait, so the first step has had its turn; count still at 0 shows it
  // typed nothing.
  runtime->RunFor(1.1);
  EXPECT_EQ(board->count, 0);
  EXPECT_EQ(Typed(), "Go!");
  runtime->RunFor(1);
  EXPECT_EQ(board->count, 0) << "no more steps";
}

TEST_F(BriefTest, TheFirstTypingAddsToWhatTheSignHolds) {
  initialText = "> ";
  ASSERT_NO_FATAL_FAILURE(Open("Harbour", {{"brief", "Hurry"}}));
  runtime->RunFor(2);
  EXPECT_EQ(Typed(), "> Hurry");
}

TEST_F(BriefTest, WithSeveralTargetsTheBriefNamesTheLastAndStoresHowManyThereAre) {
  ASSERT_NO_FATAL_FAILURE(Open("Level1", {{"targetsArray", {"Targets/Rex", "Targets/Vera", "Targets/Mo"}}}));
  runtime->RunFrames(3);
  // The fallback of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(runtime->GetStore().GetInt("TargetsRemaining", -1), 3);
  EXPECT_EQ(board->index, 2);
  EXPECT_EQ(board->brief, "Destory your enemy named  :  Mo");
  ASSERT_TRUE(board->target);
  EXPECT_EQ(board->target->GetGameObject()->Name(), "Mo");
  // At 0.05 seconds a character the 31 characters start at 1 second and end at 1 + 30 x 0.05 =
  // 2.5.
  runtime->RunFor(2.5);
  EXPECT_EQ(Typed(), "Destory your enemy named  :  Mo");
}

struct Stored {
  int vehicle;
  int shown;  // -1: none
};

class BriefVehicleTest : public BriefTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(BriefVehicleTest, TheStoredVehicleShowsItsModel) {
  const Stored c = GetParam();
  // Zero stands for a key that is absent, not for a stored 0.
  if (c.vehicle == 0) {
    Open("Harbour", {{"brief", "x"}});
  } else {
    Open("Harbour", {{"brief", "x"}}, {{"Vehicle", c.vehicle}});
  }
  runtime->RunFrames(1);
  // A shown of -1 matches no index, so all four models must then be hidden.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(BikeShown(i), i == c.shown) << "model " << i;
}

// Vehicle n shows model n - 1, so 1 and 4 are the two ends of the range; 5 and -2 fall outside it
// and show nothing.
INSTANTIATE_TEST_SUITE_P(Values, BriefVehicleTest,
                         ::testing::Values(Stored{0, -1}, Stored{1, 0}, Stored{4, 3}, Stored{5, -1}, Stored{-2, -1}),
                         // "Vehicle4", "VehicleMinus2"; 0 is the store without a vehicle.
                         [](const auto& info) {
                           const int v = info.param.vehicle;
                           if (v == 0) return std::string("NoVehicle");
                           // gtest allows only letters, digits and underscores in these names, so
                           // the minus sign is spelled out.
                           return "Vehicle" + std::string(v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v);
                         });

// --- the waypoint walker --------------------------------------------------------------------

fw::GameObject* Waypoint(fw::GameObject* path, const fw::Vector3& at) {
  fw::GameObject* wp = fw::GameObject::Create("WP", path);
  wp->SetTag("WP");
  wp->GetTransform()->SetPosition(at);
  auto* box = wp->AddComponent<fw::BoxCollider>();
  // A trigger reports the overlap without blocking the walker; the box reaches 0.75 units from its
  // centre along x and z.
  box->isTrigger = true;
  box->size = {1.5f, 2, 1.5f};
  return wp;
}

TEST(WalkerTest, GoesRoundItsWaypointsAtFiveUnitsASecondAndBackToTheFirstAfterTheLast) {
  fw::Runtime runtime;
  fw::GameObject* path = fw::GameObject::Create("Loop");
  Waypoint(path, {0, 0, -10});
  Waypoint(path, {10, 0, -10});
  Waypoint(path, {10, 0, 0});
  fw::GameObject* walker = fw::GameObject::Create("Jogger");
  // Kinematic, so gravity does not pull it off the path while the script moves it.
  walker->AddComponent<fw::RigidBody>()->SetKinematic(true);
  walker->AddComponent<fw::SphereCollider>()->isTrigger = true;
  auto* wps = walker->AddComponent<WPSManager>();
  wps->WPSObj = path;

  std::vector<int> visited{0};
  runtime.RunFrames(1);
  ASSERT_TRUE(wps->Target);
  EXPECT_EQ(wps->Target->GetGameObject(), path->GetChild(0));
  runtime.RunFor(1);
  EXPECT_NEAR(glm::length(walker->GetTransform()->Position()), 5, 0.2) << "5 units in a second";
  // From the origin the legs are 10, 10, 10 and about 14.1 units. At 5 units a second the fifth
  // entry comes after about 8.8 seconds, well inside the 15 run in all.
  for (int frame = 0; frame < 60 * 14; ++frame) {
    runtime.RunFrames(1);
    // Only changes are recorded, so the frames spent walking towards one waypoint add a single
    // entry.
    if (wps->i != visited.back()) visited.push_back(wps->i);
  }
  // Must come before the resize, which would pad a short list with zeros; entries past the fifth
  // are dropped as they depend on the run's length.
  ASSERT_GE(visited.size(), 5u);
  visited.resize(5);
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(WalkerTest, WithoutItsPathItStaysPutAndSaysSo) {
  fw::Runtime runtime;
  auto sink = std::make_shared<fw::MemoryLogSink>();
  // Added before the walker exists, so a message from its very first frame is caught.
  runtime.GetLog().AddSink(sink);
  fw::GameObject* walker = fw::GameObject::Create("Jogger");
  walker->AddComponent<WPSManager>();
  runtime.RunFor(1);
  EXPECT_EQ(walker->GetTransform()->Position(), fw::Vector3(0, 0, 0));
  EXPECT_TRUE(sink->Contains("WPSManager 'Jogger': WPSObj is not set; it stays where it is"));
}

// --- the pointer -----------------------------------------------------------------------------

TEST(PointerTest, HoldsStillWithoutATargetAndFacesOneWhenGiven) {
  fw::Runtime runtime;
  fw::GameObject* arrow = fw::GameObject::Create("Pointer");
  arrow->GetTransform()->SetPosition({0, 2, 0});
  auto* pointer = arrow->AddComponent<LookTar>();
  runtime.RunFrames(2);
  EXPECT_FALSE(pointer->_Tar.IsSet()) << "no stop is shown";
  // glm's constructor takes w first, so this is the identity: the arrow has not turned.
  EXPECT_EQ(arrow->GetTransform()->Rotation(), fw::Quaternion(1, 0, 0, 0));
  fw::GameObject* stop = fw::GameObject::Create("Stop");
  stop->GetTransform()->SetPosition({30, 0, 40});
  pointer->_Tar = stop->GetTransform();
  runtime.RunFrames(1);
  const fw::Vector3 to = glm::normalize(stop->GetTransform()->Position() - arrow->GetTransform()->Position());
  // A dot product of 0.999 allows about 2.6 degrees off the line to the stop, and one frame has to
  // be enough to get there.
  EXPECT_GT(glm::dot(arrow->GetTransform()->Forward(), to), 0.999f);
}

}  // namespace
}  // namespace fareway
