// The dialog frame's screen manners: a dialog over another dialog dims deeper, and
// a card too wide for a narrow screen shrinks to fit (and only then).
#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "engine/ui/fit_in_parent.h"
#include "engine/ui/modal_shade.h"
#include "engine/ui/screen.h"
#include "tests/engine/ui_test_support.h"

namespace fw {
namespace {

using uitest::MakeBox;
using uitest::MakeCanvas;
using uitest::MakePanel;
using uitest::MakeStretched;
using uitest::Rt;

GameObject* MakeDialog(const std::string& name, GameObject* canvas) {
  GameObject* dialog = MakePanel(name, canvas);
  dialog->AddComponent<ModalShade>();
  return dialog;
}

float ShadeOf(GameObject* dialog) { return dialog->GetComponent<Image>()->color.a; }

TEST(ModalShadeTest, ADialogOverAnotherDimsDeeperAndOnlyActiveDialogsBeneathCount) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* screen = MakePanel("Hub", canvas);  // a plain screen beneath: no shade of its own
  GameObject* shop = MakeDialog("Shop", canvas);
  GameObject* offer = MakeDialog("Offer", canvas);
  runtime.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(ShadeOf(shop), 0.6f);     // over a screen
  EXPECT_FLOAT_EQ(ShadeOf(offer), 0.82f);   // over the shop
  EXPECT_FLOAT_EQ(screen->GetComponent<Image>()->color.a, 1.0f);

  shop->SetActive(false);  // the shop closed: the offer is over the screen alone
  runtime.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(ShadeOf(offer), 0.6f);

  shop->SetActive(true);
  shop->SetAsLastSibling();  // the shop shown again, now on top
  runtime.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(ShadeOf(offer), 0.6f);
  EXPECT_FLOAT_EQ(ShadeOf(shop), 0.82f);
}

struct FitCase {
  const char* name;
  Vector2 screen;
  Vector2 card;
  float scale;
};

class FitInParentTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitInParentTest, ShrinksOnlyWhatWouldNotFit) {
  const FitCase& c = GetParam();
  Runtime runtime;
  Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  GameObject* canvas = MakeCanvas("Canvas", 0, {1280, 720}, 1.0f);  // height-matched, as the game's
  GameObject* card = MakeBox("Card", MakeStretched("Frame", canvas), 0, 0, c.card.x, c.card.y);
  card->AddComponent<FitInParent>();
  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  EXPECT_NEAR(Rt(card)->LocalScale().x, c.scale, 1e-4f);
  EXPECT_NEAR(Rt(card)->LocalScale().y, c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FitInParentTest,
    ::testing::Values(FitCase{"WideCardOn16x9Fits", {1280, 720}, {1000, 560}, 1.0f},
                      FitCase{"WideCardOn4x3Shrinks", {1440, 1080}, {1000, 560}, (960 - 32) / 1000.0f},
                      FitCase{"TallCardShrinksToTheHeight", {1280, 720}, {600, 752}, (720 - 32) / 752.0f},
                      FitCase{"SmallCardOn4x3Fits", {960, 720}, {660, 460}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FitInParent, GivesTheScaleBackOnceTheScreenIsWideAgainAndLeavesOtherScalesAlone) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas("Canvas", 0, {1280, 720}, 1.0f);
  GameObject* card = MakeBox("Card", MakeStretched("Frame", canvas), 0, 0, 1000, 560);
  card->AddComponent<FitInParent>();
  Screen::SetSize(960, 720);
  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  EXPECT_LT(Rt(card)->LocalScale().x, 1.0f);
  Screen::SetSize(1280, 720);
  runtime.Step(1.0 / 60);
  runtime.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Rt(card)->LocalScale().x, 1.0f);
  Rt(card)->SetLocalScale({1.1f, 1.1f, 1});  // a pop of its own, where it fits
  runtime.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Rt(card)->LocalScale().x, 1.1f);
}

}  // namespace
}  // namespace fw
