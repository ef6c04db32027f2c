// The garage's showroom: the stat bars read the car on show from its vehicle
// template as it pages, the turntable turns the car, and the camera stands back on
// screens narrower than 16:9.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"
#include "engine/vehicle/vehicle.h"
#include "scenes/garage_scene.h"
#include "support/game_harness.h"
#include "ui/shops/car_stats.h"

namespace fareway {
namespace {

using testing::GameHarness;
using testing::HarnessOptions;

const std::array<const char*, 3> kBars = {"GaragePanel/speedBar", "GaragePanel/accelerationBar",
                                          "GaragePanel/handlingBar"};

class GarageLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessOptions options;
    options.store = {{"DrevanPackGetState", 1}};
    harness = std::make_unique<GameHarness>(options);
    harness->BootToMenu();
    ASSERT_EQ(harness->Click("MainPanel/playOneBtn"), std::nullopt);
    ASSERT_TRUE(harness->WaitForScene("GarageScene"));
    harness->Wait(0.6);  // the panel's entrance and the bars' glide
  }

  std::array<float, 3> Bars() const {
    std::array<float, 3> out{-1, -1, -1};
    for (size_t i = 0; i < kBars.size(); ++i)
      if (fw::GameObject* go = harness->Find(kBars[i]))
        if (auto* image = go->GetComponent<fw::Image>()) out[i] = image->FillAmount();
    return out;
  }
  std::vector<CarRatings> AllCars() const {
    std::vector<CarRatings> all;
    for (int i = 0; i < 4; ++i) {
      fw::GameObject* train = harness->Find("/Trains/Train" + std::to_string(i));
      const fw::Vehicle* car = train ? train->GetComponentInChildren<fw::Vehicle>(true) : nullptr;
      if (car) all.push_back(RateCar(*car));
    }
    return all;
  }

  std::unique_ptr<GameHarness> harness;
};

TEST_F(GarageLookTest, BarsShowEachCarAgainstTheBestAsTheGaragePages) {
  const std::vector<CarRatings> all = AllCars();
  ASSERT_EQ(all.size(), 4u);
  std::vector<std::array<float, 3>> seen;
  for (size_t car = 0; car < all.size(); ++car) {
    const std::array<float, 3> expected = StatBars(all[car], all);
    const std::array<float, 3> bars = Bars();
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_NEAR(bars[i], expected[i], 1e-4f) << "car " << car << " bar " << i;
    seen.push_back(bars);
    ASSERT_EQ(harness->Click("GaragePanel/nextBtn"), std::nullopt);
    harness->Wait(0.5);
  }
  // The sports car (the last) is the fastest and quickest off the line; the van the slowest to pick up.
  EXPECT_FLOAT_EQ(seen[3][0], 1.0f);
  EXPECT_FLOAT_EQ(seen[3][1], 1.0f);
  EXPECT_LT(seen[2][1], seen[0][1]);
  EXPECT_LT(seen[2][2], seen[1][2]);
}

TEST_F(GarageLookTest, TheTurntableTurnsTheCarOnShow) {
  fw::GameObject* cars = harness->Find("/Trains");
  ASSERT_NE(cars, nullptr);
  const fw::Quaternion before = cars->GetTransform()->LocalRotation();
  harness->Wait(1.0);
  const fw::Quaternion after = cars->GetTransform()->LocalRotation();
  const float turned = glm::degrees(glm::angle(glm::inverse(before) * after));
  EXPECT_NEAR(turned, 8.0f, 0.5f);  // the scene's turn speed, degrees per second
}

TEST(CarStatBars, EachValueOverTheBestWithASliverAtLeast) {
  const std::vector<CarRatings> all = {{100, 5, 1.0f}, {50, 10, 0.5f}, {0, 2.5f, 2.0f}};
  const auto first = StatBars(all[0], all);
  EXPECT_FLOAT_EQ(first[0], 1.0f);
  EXPECT_FLOAT_EQ(first[1], 0.5f);
  EXPECT_FLOAT_EQ(first[2], 0.5f);
  const auto third = StatBars(all[2], all);
  EXPECT_FLOAT_EQ(third[0], CarStats::kMinBar);  // nothing to show still shows a sliver
  EXPECT_FLOAT_EQ(third[2], 1.0f);
  // Alone, or among cars that all lack a value, a car never divides by nothing.
  const auto none = StatBars({0, 0, 0}, {});
  for (float bar : none) EXPECT_FLOAT_EQ(bar, CarStats::kMinBar);
}

TEST(GarageCamera, StandsBackOnlyOnScreensNarrowerThanItsFraming) {
  const float framed = 16.0f / 9.0f;
  EXPECT_FLOAT_EQ(GarageScene::CameraDistanceFactor(16.0f / 9.0f, framed), 1.0f);
  EXPECT_FLOAT_EQ(GarageScene::CameraDistanceFactor(21.0f / 9.0f, framed), 1.0f);
  EXPECT_NEAR(GarageScene::CameraDistanceFactor(4.0f / 3.0f, framed), 4.0f / 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(GarageScene::CameraDistanceFactor(0, framed), 1.0f);  // no screen yet
  EXPECT_FLOAT_EQ(GarageScene::CameraDistanceFactor(0.1f, framed), 3.0f);  // a sliver of a window
}

}  // namespace
}  // namespace fareway
