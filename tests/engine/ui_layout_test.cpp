// Canvas scaling and rectangle layout: what size the canvas has on a given screen,
// and where anchored, offset, scaled and resized elements land on it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/scene/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/ui/screen.h"
#include "tests/engine/ui_test_support.h"

namespace fw {
namespace {

using uitest::MakeBox;
using uitest::MakeCanvas;
using uitest::MakeStretched;
using uitest::Rt;

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct ScaleCase {
  const char* name;
  Vector2 screen;
  Vector2 reference;
  float match;
  float scale;
  Vector2 canvasSize;  // canvas units
};

class CanvasScalerTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScalerTest, ScaleFollowsWidthOrHeight) {
  const ScaleCase& c = GetParam();
  Runtime runtime;
  Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
  GameObject* canvas = MakeCanvas("Canvas", 0, c.reference, c.match);
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4f);
  const Vector2 size = canvas->GetComponent<Canvas>()->Size();
  EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f);
  EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(
        // Landscape design on a bigger landscape screen of the same shape: either match.
        ScaleCase{"LandscapeMatchWidth", {1920, 1080}, {1280, 720}, 0, 1.5f, {1280, 720}},
        ScaleCase{"LandscapeMatchHeight", {1920, 1080}, {1280, 720}, 1, 1.5f, {1280, 720}},
        // A wider screen: width keeps 1280 units (taller canvas cut short), or height keeps 720.
        ScaleCase{"WideMatchWidth", {2560, 1080}, {1280, 720}, 0, 2.0f, {1280, 540}},
        ScaleCase{"WideMatchHeight", {2560, 1080}, {1280, 720}, 1, 1.5f, {1706.667f, 720}},
        // Halfway blends on the log scale: sqrt(2 * 1.5).
        ScaleCase{"WideMatchHalf", {2560, 1080}, {1280, 720}, 0.5f, std::sqrt(3.0f), {1478.01f, 623.54f}},
        // Landscape design on a portrait phone.
        ScaleCase{"PortraitMatchWidth", {720, 1280}, {1280, 720}, 0, 0.5625f, {1280, 2275.556f}},
        ScaleCase{"PortraitMatchHeight", {720, 1280}, {1280, 720}, 1, 1280.0f / 720.0f, {405, 720}},
        // Portrait design on a landscape screen.
        ScaleCase{"PortraitDesignMatchWidth", {1280, 720}, {720, 1280}, 0, 1280.0f / 720.0f, {720, 405}},
        ScaleCase{"PortraitDesignMatchHeight", {1280, 720}, {720, 1280}, 1, 0.5625f, {2275.556f, 1280}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScalerRefusal, ZeroScreenOrReferenceKeepsTheLastScaleWithOneErrorLine) {
  Runtime runtime;
  auto log = std::make_shared<MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  Screen::SetSize(1920, 1080);
  auto* canvas = MakeCanvas()->GetComponent<Canvas>();
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);

  Screen::SetSize(0, 720);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
  EXPECT_EQ(log->Count("CanvasScaler on 'Canvas': cannot scale: screen size 0x720 has a zero side; keeping scale 1.5"),
            1u);
  EXPECT_TRUE(std::isfinite(canvas->Size().y));

  Screen::SetSize(1280, 720);
  scaler->SetReferenceResolution({1280, 0});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);  // the screen is fine now; the reference is refused
  EXPECT_TRUE(log->Contains(
      "CanvasScaler on 'Canvas': cannot scale: reference resolution 1280x0 has a zero side; keeping scale 1.5"));

  // A new bad size is reported again; a good one recovers.
  scaler->SetReferenceResolution({1280, 720});
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
  Screen::SetSize(1280, 0);
  canvas->ScaleFactor();
  EXPECT_TRUE(log->Contains("CanvasScaler on 'Canvas': cannot scale: screen size 1280x0 has a zero side; keeping scale 1"));
}

TEST(Screen, DefaultsToTheReferenceSizeAndRefusesNegativeSizes) {
  Runtime runtime;
  auto log = std::make_shared<MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  Screen::SetSize(-1, 10);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_TRUE(log->Contains("Screen: refused a negative size -1x10"));
}

// ---------------------------------------------------------------------------------

TEST(RectLayout, LandscapeContentFrameInsetLeftAndRight) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeStretched("Panel", canvas);
  GameObject* frame = MakeStretched("Frame", panel, {40, 0}, {-40, 0});
  ExpectRect(Rt(frame)->CanvasRect(), {40, 0, 1200, 720});
  EXPECT_EQ(Rt(frame)->OffsetMin(), Vector2(40, 0));
  EXPECT_EQ(Rt(frame)->OffsetMax(), Vector2(-40, 0));
  EXPECT_EQ(Rt(frame)->SizeDelta(), Vector2(-80, 0));

  // On a bigger screen the inset stays 40 units, 60 pixels.
  Screen::SetSize(1920, 1080);
  ExpectRect(Rt(frame)->CanvasRect(), {40, 0, 1200, 720});
  ExpectRect(Rt(frame)->ScreenRect(), {60, 0, 1800, 1080});
}

TEST(RectLayout, PortraitContentFrameWithTopOffset) {
  Runtime runtime;
  Screen::SetSize(720, 1280);
  GameObject* canvas = MakeCanvas("Canvas", 0, {720, 1280}, 0);
  GameObject* panel = MakeStretched("Panel", canvas);
  GameObject* frame = MakeStretched("Frame", panel, {0, 0}, {0, 40});
  // The top edge moves up by 40; the bottom stays on the screen's bottom edge.
  ExpectRect(Rt(frame)->CanvasRect(), {0, 0, 720, 1320});
  ExpectRect(Rt(frame)->ScreenRect(), {0, -40, 720, 1320});
  EXPECT_EQ(Rt(frame)->OffsetMax(), Vector2(0, 40));
  EXPECT_EQ(Rt(frame)->OffsetMin(), Vector2(0, 0));
}

TEST(RectLayout, ChangingOffsetsAfterLayoutMovesOnlyThatEdge) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* frame = MakeStretched("Frame", canvas);
  ExpectRect(Rt(frame)->CanvasRect(), {0, 0, 1280, 720});
  Rt(frame)->SetOffsetMax({-100, -20});
  ExpectRect(Rt(frame)->CanvasRect(), {0, 0, 1180, 700});
  Rt(frame)->SetOffsetMin({30, 10});
  ExpectRect(Rt(frame)->CanvasRect(), {30, 10, 1150, 690});
  EXPECT_EQ(Rt(frame)->OffsetMax(), Vector2(-100, -20));
}

TEST(RectLayout, CornerAnchoredElementStaysInItsCornerWhenTheScreenChanges) {
  Runtime runtime;
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();  // no scaler: one unit per pixel
  GameObject* badge = GameObject::Create("Badge", canvas);
  auto* rt = badge->AddComponent<RectTransform>();
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({100, 50});
  rt->SetAnchoredPosition({-20, -10});
  ExpectRect(rt->CanvasRect(), {1160, 660, 100, 50});

  Screen::SetSize(1920, 1080);
  runtime.Step(1.0 / 60);  // the frame's layout re-places it
  ExpectRect(rt->CanvasRect(), {1800, 1020, 100, 50});
  EXPECT_EQ(rt->AnchoredPosition(), Vector2(-20, -10));
  // The plain transform's local position follows too (it is what the renderer reads).
  EXPECT_FLOAT_EQ(rt->LocalPosition().x, 960 - 20);
}

TEST(RectLayout, MovingTheLocalPositionMovesTheAnchoredPosition) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* frame = MakeBox("Frame", canvas, 100, 100, 200, 100);
  auto* rt = Rt(frame);
  ExpectRect(rt->CanvasRect(), {100, 100, 200, 100});
  // A tween moves the transform, as the panel exit slide does.
  const Vector3 local = rt->LocalPosition();
  rt->SetLocalPosition(local + Vector3(0, -1100, 0));
  EXPECT_EQ(rt->AnchoredPosition(), Vector2(100, -1000));
  ExpectRect(rt->CanvasRect(), {100, -1000, 200, 100});
  rt->SetAnchoredPosition({0, 0});
  ExpectRect(rt->CanvasRect(), {0, 0, 200, 100});
}

TEST(RectLayout, ScaleAndRotationAreAboutThePivot) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* button = GameObject::Create("Button", canvas);
  auto* rt = button->AddComponent<RectTransform>();  // centred, 100 x 100
  rt->SetSizeDelta({200, 100});
  ExpectRect(rt->CanvasRect(), {540, 310, 200, 100});
  rt->SetLocalScale({1.5f, 1.5f, 1});
  ExpectRect(rt->CanvasRect(), {490, 285, 300, 150});
  rt->SetLocalScale({1, 1, 1});
  rt->SetLocalEulerAngles({0, 0, 90});
  ExpectRect(rt->CanvasRect(), {590, 260, 100, 200});
  // Scaled by the canvas, in pixels; the corners turn with the element.
  Screen::SetSize(2560, 1440);
  ExpectRect(rt->ScreenRect(), {1180, 520, 200, 400});
  const auto corners = rt->ScreenCorners();  // the element's lower-left corner is now lower-right
  EXPECT_NEAR(corners[0].x, 1380, 1e-3f);
  EXPECT_NEAR(corners[0].y, 920, 1e-3f);
  EXPECT_NEAR(corners[2].x, 1180, 1e-3f);
  EXPECT_NEAR(corners[2].y, 520, 1e-3f);
}

TEST(RectLayout, PrefabFieldsCombineWhateverTheirOrder) {
  const auto assets = std::filesystem::temp_directory_path() / "fw_ui_layout_prefab";
  std::filesystem::create_directories(assets / "UI");
  // Offsets, pivot and size all given: offsets win over the size, and the pivot does
  // not move the offset edges (fields arrive alphabetically, pivot after offsets).
  std::ofstream(assets / "UI/Panel.json") << R"({
    "name": "Panel",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
    "children": [
      {"name": "Frame", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "pivot": [0, 1], "sizeDelta": [5, 5], "offsetMin": [40, 0], "offsetMax": [-40, 0]}]},
      {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
        "pivot": [1, 0], "sizeDelta": [64, 32], "anchoredPosition": [-8, 8], "scale": [2, 2, 1]}]}
    ]})";
  {
    RuntimeOptions options;
    options.assetsDir = assets;
    Runtime runtime(std::move(options));
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Instantiate("UI/Panel", canvas);
    ASSERT_NE(panel, nullptr);
    ExpectRect(Rt(panel->Find("Frame"))->CanvasRect(), {40, 0, 1200, 720});
    EXPECT_EQ(Rt(panel->Find("Frame"))->Pivot(), Vector2(0, 1));
    ExpectRect(Rt(panel->Find("Badge"))->CanvasRect(), {1280 - 8 - 128, 8, 128, 64});
  }
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace fw
