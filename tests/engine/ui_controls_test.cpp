// The controls' own rules: fade-group alpha and locking, image fills and native
// size, slider values and fill, scroll positions, text lines, and the dump the
// runner prints.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/runtime.h"
#include "engine/ui/dump_ui.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_3d.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui_test_support.h"

namespace fw {
namespace {

using uitest::MakeBox;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakeStretched;
using uitest::Rt;

// An element's effect is the product of the enabled groups on it and its ancestors, stopping after
// a group that ignores its parents. Each block below changes one group and keeps the state the
// earlier blocks left behind, so their order matters.
TEST(FadeGroups, NestedAlphasMultiplyUpToAGroupThatIgnoresItsParents) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeStretched("Panel", canvas);
  GameObject* frame = MakeStretched("Frame", panel);
  GameObject* icon = MakeBox("Icon", frame, 0, 0, 10, 10);
  auto* image = icon->AddComponent<Image>();
  image->color.a = 0.5f;
  panel->AddComponent<FadeGroup>()->SetAlpha(0.5f);
  frame->AddComponent<FadeGroup>()->SetAlpha(0.8f);

  // Panel 0.5 times frame 0.8 gives 0.4. The image's colour alpha is no part of a group's effect,
  // so its 0.5 does not show here.
  EXPECT_FLOAT_EQ(FadeGroup::EffectOn(icon).alpha, 0.4f);
  // The dumped alpha goes one step further: 0.4 from the groups times 0.5 from the colour gives
  // 0.2.
  EXPECT_FLOAT_EQ(DumpUi(icon)["alpha"].get<float>(), 0.2f);  // the image's own alpha too
  EXPECT_FLOAT_EQ(DumpUi(panel)["alpha"].get<float>(), 0.5f);

  // A disabled group counts for nothing; alpha is clamped.
  frame->GetComponent<FadeGroup>()->SetEnabled(false);
  // With the frame's 0.8 out of the product only the panel's 0.5 is left.
  EXPECT_FLOAT_EQ(FadeGroup::EffectOn(icon).alpha, 0.5f);
  frame->GetComponent<FadeGroup>()->SetEnabled(true);
  // Storing 1 instead of 3 also makes the frame neutral for the checks that follow.
  frame->GetComponent<FadeGroup>()->SetAlpha(3);
  EXPECT_FLOAT_EQ(frame->GetComponent<FadeGroup>()->Alpha(), 1.0f);

  // Ignoring parents: the panel's fade and lock stop here.
  panel->GetComponent<FadeGroup>()->interactable = false;
  auto* own = icon->AddComponent<FadeGroup>();
  own->SetAlpha(0.9f);
  // The icon's own group is interactable, but one locked group further up is enough to lock it.
  EXPECT_FALSE(FadeGroup::EffectOn(icon).interactable);
  own->ignoreParentGroups = true;
  // 0.9 and not 0.45: the panel's 0.5 no longer takes part in the product.
  EXPECT_FLOAT_EQ(FadeGroup::EffectOn(icon).alpha, 0.9f);
  EXPECT_TRUE(FadeGroup::EffectOn(icon).interactable);
}

// The lock is looked up when asked, while the tint is brought up to date by a frame. That is why
// the first two checks run before any Step and the colour checks come after one.
TEST(FadeGroups, LockedAncestorMakesButtonsNonInteractable) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeStretched("Panel", canvas);
  Button* button = MakeButton("Btn", panel, 0, 0, 10, 10);
  auto* group = panel->AddComponent<FadeGroup>();
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(DumpUi(button->GetGameObject())["interactable"], false);
  runtime.Step(1.0 / 60);
  EXPECT_EQ(button->GetComponent<Image>()->DisplayColor(), button->disabledColor);  // tinted as disabled
  group->interactable = true;
  // The button returns to its normal tint in a frame as well; without this Step the image would
  // still show the disabled colour.
  runtime.Step(1.0 / 60);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_EQ(button->GetComponent<Image>()->DisplayColor(), Color::White());
}

// ---------------------------------------------------------------------------------

float Area(const std::vector<Vector2>& triangles) {
  // Takes a flat list with three corners per triangle and adds up half the absolute cross product
  // of two sides. The absolute value makes winding irrelevant, and overlapping triangles count
  // twice. Writing the loop bound as i + 2 keeps an empty list from wrapping the unsigned size
  // below zero.
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// Weights each triangle's middle by its area, so the result does not depend on how the shape was
// cut up. Two triangles of areas 1 and 3 pull the result in the ratio 1 to 3.
Vector2 Centroid(const std::vector<Vector2>& triangles) {
  Vector2 sum{0, 0};
  float total = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vector2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    sum += (a + b + c) / 3.0f * area;
    total += area;
  }
  // An empty or flat shape has no area to divide by; the sum is then still zero and is returned as
  // it is.
  return total > 0 ? sum / total : sum;
}

// A point is inside when it lies on the same side of the three edges. Either winding works, and a
// point exactly on an edge counts as inside.
bool InTriangles(const std::vector<Vector2>& triangles, Vector2 p) {
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const float d1 = cross(triangles[i], triangles[i + 1], p);
    const float d2 = cross(triangles[i + 1], triangles[i + 2], p);
    const float d3 = cross(triangles[i + 2], triangles[i], p);
    // Signs of both kinds mean the point is left of one edge and right of another, hence outside.
    // Zeros set neither flag.
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// One fill setting to test. What origin selects depends on the method: one of two sides for bars,
// one of four edges or corners for radial fills. Bars ignore clockwise. Amount is a fraction from
// 0 to 1.
struct FillCase {
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
};

// Whether a point of the rectangle (fractions of it) shows, stated per point: bars by
// their edge, radial fills by the angle swept from where they start.
bool Shows(const FillCase& c, Vector2 p) {
  // Bars need one comparison. Origin 0 grows from the left or bottom, so 0.3 shows x up to 0.3;
  // the other origin grows from the right or top, so 0.7 shows x from 0.3 on.
  switch (c.method) {
    case FillMethod::Horizontal: return c.origin == 0 ? p.x <= c.amount : p.x >= 1 - c.amount;
    case FillMethod::Vertical: return c.origin == 0 ? p.y <= c.amount : p.y >= 1 - c.amount;
    default: break;
  }
  // Radial fills reduce to a pivot, the angle at which the sweep starts and the angle a full fill
  // covers. Angles are in degrees, 0 pointing right and growing anticlockwise, as atan2 gives
  // them.
  Vector2 centre;
  float start, range;
  if (c.method == FillMethod::Radial360) {
    // Starts pointing at the bottom, right, top or left edge.
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    centre = {0.5f, 0.5f};
    start = kStart[c.origin];
    range = 360;
  } else if (c.method == FillMethod::Radial180) {
    // Pivots on the middle of the bottom, left, top or right edge, starting along that edge.
    static constexpr Vector2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float kInward[4] = {90, 0, -90, 180};
    centre = kCentre[c.origin];
    // kInward points from the pivot into the rectangle, and a quarter turn either way lies along
    // the edge. From the bottom going clockwise the start is 90 + 90 = 180, pointing left, and the
    // sweep passes up and over to the right.
    start = kInward[c.origin] + (c.clockwise ? 90 : -90);
    range = 180;
  } else {
    // Pivots on the bottom-left, top-left, top-right or bottom-right corner.
    static constexpr Vector2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kInward[4] = {45, -45, -135, 135};
    centre = kCentre[c.origin];
    // The same idea with the corner's diagonal and an eighth of a turn. From the bottom-left going
    // clockwise the start is 45 + 45 = 90, straight up the left edge, and the sweep ends along the
    // bottom.
    start = kInward[c.origin] + (c.clockwise ? 45 : -45);
    range = 90;
  }
  const Vector2 d = p - centre;
  // Gives the angle turned from the start to the point. Angles grow anticlockwise, so a clockwise
  // fill flips the sign.
  float swept = (std::atan2(d.y, d.x) * 180.0f / 3.14159265f - start) * (c.clockwise ? -1.0f : 1.0f);
  // fmod keeps the sign of its input, so one call could leave a negative angle; adding 360 and
  // reducing again lands in 0 up to 360. For Radial360 from the bottom, clockwise, a point
  // straight left is at 180: 180 + 90 = 270, flipped to -270, which becomes 90, a quarter of the
  // turn.
  swept = std::fmod(std::fmod(swept, 360.0f) + 360.0f, 360.0f);
  return swept <= c.amount * range;
}

// Needs no shared setup; the class exists to carry the FillCase parameter.
class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

// Checks the triangles from FilledShape against the separate point rule in Shows, so the two agree
// only if the geometry is right and not because they share code.
TEST_P(ImageFillTest, VisibleShapeIsWhatTheFillSweeps) {
  const FillCase& c = GetParam();
  Runtime runtime;
  auto* image = GameObject::Create("Bar")->AddComponent<Image>();
  image->imageType = ImageType::Filled;
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->SetFillAmount(c.amount);
  // The shape comes in fractions of the rectangle, 0 to 1 on both axes, so neither a canvas nor a
  // size is needed here.
  const auto shape = image->FilledShape();
  // Sample points off any exact edge or ray.
  int wrong = 0;
  // A 40 by 40 grid, 1600 points. The unequal offsets 0.37 and 0.61 keep points off the diagonals
  // as well: an edge at 0.3 falls between samples at about 0.284 and 0.309, so rounding cannot
  // flip a result.
  constexpr int kN = 40;
  for (int i = 0; i < kN; ++i) {
    for (int j = 0; j < kN; ++j) {
      const Vector2 p{(i + 0.37f) / kN, (j + 0.61f) / kN};
      if (InTriangles(shape, p) != Shows(c, p)) ++wrong;
    }
  }
  // Counting the mismatches gives one failure with a number that tells a slightly wrong edge from
  // a wrong direction, instead of hundreds of messages.
  EXPECT_EQ(wrong, 0);
}

// The amounts include both ends, 0 and 1, where a shape is empty or whole. Radial360 from the top
// at 0.625 turns 225 degrees and ends at -135, exactly on the bottom-left corner, where a fill has
// to change the edge it follows.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, true, 0.3f}, FillCase{FillMethod::Horizontal, 1, true, 0.7f},
                      FillCase{FillMethod::Vertical, 0, true, 0.05f}, FillCase{FillMethod::Vertical, 1, false, 1.0f},
                      FillCase{FillMethod::Radial360, 0, true, 0.1f}, FillCase{FillMethod::Radial360, 1, false, 0.3f},
                      FillCase{FillMethod::Radial360, 2, true, 0.625f}, FillCase{FillMethod::Radial360, 3, true, 0.99f},
                      FillCase{FillMethod::Radial360, 0, false, 1.0f}, FillCase{FillMethod::Radial180, 0, true, 0.4f},
                      FillCase{FillMethod::Radial180, 3, false, 0.8f}, FillCase{FillMethod::Radial90, 0, true, 0.5f},
                      FillCase{FillMethod::Radial90, 2, false, 0.2f}, FillCase{FillMethod::Radial90, 1, true, 0.9f},
                      FillCase{FillMethod::Horizontal, 0, true, 0.0f}),
    // "Radial360_From2_Clockwise_63": method, origin, direction, amount in percent.
    [](const auto& info) {
      // Test names must be unique within the suite and hold only letters, digits and underscores,
      // hence a whole percentage in place of a decimal fraction.
      const FillCase& c = info.param;
      std::string method = "Unnamed";
      for (const auto& [name, value] : FwEnumNames(FillMethod{})) {
        if (value == c.method) method = name;
      }
      // lround takes 62.5 to 63, where a plain cast would cut it to 62. Two cases that differ by
      // less than a percent would end up with the same name.
      return method + "_From" + std::to_string(c.origin) + (c.clockwise ? "_Clockwise_" : "_Anticlockwise_") +
             std::to_string(static_cast<int>(std::lround(c.amount * 100)));
    });

// Pins origin and direction with hand-worked positions, independent of the point rule used above.
TEST(ImageFill, SweepsFromItsOriginInItsDirection) {
  Runtime runtime;
  auto* image = GameObject::Create("Bar")->AddComponent<Image>();
  image->imageType = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  image->fillOrigin = 1;  // from the right
  image->SetFillAmount(0.25f);
  // The right-hand quarter spans x from 0.75 to 1, so its middle is 0.875.
  EXPECT_NEAR(Centroid(image->FilledShape()).x, 0.875f, 1e-4f);

  // A quarter clockwise from the bottom is the lower-left quadrant; anticlockwise the lower-right.
  image->fillMethod = FillMethod::Radial360;
  // The amount is still 0.25, and fillClockwise has not been touched, so the first check also
  // relies on clockwise being the default.
  image->fillOrigin = 0;
  const Vector2 cw = Centroid(image->FilledShape());
  EXPECT_LT(cw.x, 0.5f);
  EXPECT_LT(cw.y, 0.5f);
  image->fillClockwise = false;
  const Vector2 ccw = Centroid(image->FilledShape());
  EXPECT_GT(ccw.x, 0.5f);
  EXPECT_LT(ccw.y, 0.5f);

  // Out-of-range amounts are clamped; an image that is not Filled shows everything.
  image->SetFillAmount(-1);
  EXPECT_EQ(image->FillAmount(), 0);
  // Zero gives no triangles at all, not flat ones.
  EXPECT_TRUE(image->FilledShape().empty());
  image->SetFillAmount(2);
  EXPECT_EQ(image->FillAmount(), 1);
  image->SetFillAmount(0.1f);
  image->imageType = ImageType::Simple;
  // The amount of 0.1 is still stored but has no say outside Filled; the shape is the whole unit
  // square.
  EXPECT_NEAR(Area(image->FilledShape()), 1.0f, 1e-6f);
}

TEST(ImageNativeSize, TakesTheSpritesPixelSize) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* icon = MakeStretched("Icon", canvas);
  auto* image = icon->AddComponent<Image>();
  image->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(Rt(icon)->CanvasRect().Size(), Vector2(1280, 720));
  // Four bytes per pixel, so the buffer must hold 64 * 32 * 4 of them.
  image->sprite = std::make_shared<Sprite>("Coin", 64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
  image->SetNativeSize();
  EXPECT_EQ(Rt(icon)->CanvasRect().Size(), Vector2(64, 32));
  // The anchors have to be drawn together: while they are apart the parent's size is added to the
  // size delta, and 64 by 32 would come out larger.
  EXPECT_EQ(Rt(icon)->AnchorMax(), Rt(icon)->AnchorMin());
}

// ---------------------------------------------------------------------------------

TEST(SliderValue, ClampedNotifiedOnChangeAndShownByTheFill) {
  // There is no Step in this test: value, events and the fill's anchors must be up to date as soon
  // as the setter returns.
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* bar = MakeBox("Bar", canvas, 100, 100, 400, 20);
  GameObject* area = MakeStretched("FillArea", bar);
  GameObject* fill = MakeStretched("Fill", area);
  auto* slider = bar->AddComponent<Slider>();
  // The slider shows its value by moving this rectangle's anchors within its parent, so 0.3 of the
  // 400 wide area is 120.
  slider->fillRect = Rt(fill);
  int changes = 0;
  slider->onValueChanged.AddListener([&changes] { ++changes; });

  slider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
  EXPECT_FLOAT_EQ(Rt(fill)->AnchorMax().x, 0.3f);
  EXPECT_NEAR(Rt(fill)->CanvasRect().width, 120, 1e-3f);
  slider->SetValue(0.3f);
  EXPECT_EQ(changes, 1);  // no change, no event
  // Clamped to 1, which still differs from 0.3, so this is the second event. The silent setter
  // after it clamps too but leaves the count at 2.
  slider->SetValue(7);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  slider->SetValueWithoutNotify(-2);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  EXPECT_EQ(changes, 2);

  slider->direction = SliderDirection::RightToLeft;
  // Direction is a plain field, and setting a new value is what lays the fill out again. It is now
  // pinned to the right: its left anchor is 1 - 0.25 = 0.75.
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(Rt(fill)->AnchorMin().x, 0.75f);
  EXPECT_FLOAT_EQ(Rt(fill)->AnchorMax().x, 1.0f);

  // A wider range, whole numbers.
  slider->direction = SliderDirection::LeftToRight;
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(6.4f);
  EXPECT_FLOAT_EQ(slider->Value(), 6);
  // 6.4 is rounded to 6 before the fraction is taken, and 6 out of 0 to 10 is 0.6. The dump
  // reports the value, not the fraction.
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.6f);
  EXPECT_FLOAT_EQ(DumpUi(bar)["value"].get<float>(), 6);
}

TEST(SliderValue, PressAndDragPutTheValueUnderThePointer) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* bar = MakeBox("Bar", canvas, 100, 100, 400, 20);
  bar->AddComponent<Image>();
  GameObject* fill = MakeStretched("Fill", bar);
  // The fill lies over the bar, so it steps out of hit testing and leaves the bar's own image to
  // take the press.
  fill->AddComponent<Image>()->raycastTarget = false;
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = Rt(fill);
  // Canvas (400, 110) is screen (400, 610): three quarters along the bar.
  runtime.GetInput().SetPointer({400, 610}, true);
  // The pointer is acted on during Step, so each SetPointer needs one before the value is read.
  // The bar runs from x 100 to 500: (400 - 100) / 400 = 0.75.
  runtime.Step(1.0 / 60);
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  // The button stays down, so this is a drag: (200 - 100) / 400 = 0.25.
  runtime.GetInput().SetPointer({200, 610}, true);
  runtime.Step(1.0 / 60);
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
  runtime.GetInput().SetPointer({200, 610}, false);
  slider->interactable = false;  // a progress bar: the pointer does not move it
  // Were the slider still listening, this would give (450 - 100) / 400 = 0.875.
  runtime.GetInput().SetPointer({450, 610}, true);
  runtime.Step(1.0 / 60);
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
}

// ---------------------------------------------------------------------------------

TEST(ScrollViewPosition, NormalizedPositionPlacesTheContent) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeBox("View", canvas, 100, 100, 400, 300);
  GameObject* content = GameObject::Create("Content", view);
  auto* crt = content->AddComponent<RectTransform>();
  // Anchored along the view's top edge with the pivot at its own top, so the content hangs down
  // and a change of height leaves its top in place. The x size delta of 0 makes it as wide as the
  // view.
  crt->SetAnchorMin({0, 1});
  crt->SetAnchorMax({1, 1});
  crt->SetPivot({0.5f, 1});
  crt->SetSizeDelta({0, 1000});
  auto* scroll = view->AddComponent<ScrollView>();
  scroll->content = crt;
  scroll->movementType = ScrollMovement::Clamped;

  // Content top against the view's top: the top of the text shows.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  // The view covers y 100 to 400 and the content is 1000 tall, which leaves 1000 - 300 = 700 to
  // scroll. Position 1 is the top and 0 the bottom.
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(crt->CanvasRect().YMin(), 100, 1e-3f);  // bottom against the view's bottom
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  // Half of 700 lifts the content's top by 350 above the view's top at 400.
  EXPECT_NEAR(crt->CanvasRect().YMax(), 400 + 350, 1e-3f);
  scroll->SetVerticalNormalizedPosition(1.5f);  // clamped
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  EXPECT_NEAR(crt->CanvasRect().YMax(), 400, 1e-3f);

  // Dragged past the end, elastic content springs back once let go.
  scroll->movementType = ScrollMovement::Elastic;
  // Moves the content directly, past the view's own clamping, and leaves its top 80 below the
  // view's. The second of frames that follows gives the spring time to settle.
  crt->SetAnchoredPosition(crt->AnchoredPosition() + Vector2(0, -80));
  runtime.RunFor(1.0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);

  // Content shorter than the view: nothing to scroll, the asked position is kept.
  crt->SetSizeDelta({0, 100});
  // 100 of content in a view of 300 leaves no distance to work a position out from, so the answer
  // has to come from what was last asked for.
  scroll->SetVerticalNormalizedPosition(0.2f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.2f);
}

TEST(ScrollViewPosition, DraggingMovesTheContentWithTheFinger) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* view = MakeBox("View", canvas, 100, 100, 400, 300);
  view->AddComponent<Image>();
  // Placed from the view's bottom-left corner: -700 + 1000 = 300, the view's height.
  GameObject* content = MakeBox("Content", view, 0, -700, 400, 1000);  // top against the view's top
  content->AddComponent<Text>()->text = "long text";
  auto* scroll = view->AddComponent<ScrollView>();
  scroll->content = Rt(content);
  scroll->movementType = ScrollMovement::Clamped;
  ASSERT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  // Finger down on the text (screen y 400), moved 140 pixels up: the content follows.
  runtime.GetInput().SetPointer({300, 400}, true);
  runtime.Step(1.0 / 60);
  runtime.GetInput().SetPointer({300, 260}, true);
  runtime.Step(1.0 / 60);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 140.0f / 700.0f, 1e-4f);
  // The drag goes on although the pointer has left both the view and the screen.
  runtime.GetInput().SetPointer({300, -2000}, true);  // far past the end: clamped
  runtime.Step(1.0 / 60);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

// ---------------------------------------------------------------------------------

TEST(TextLines, SplitAtLineBreaks) {
  Runtime runtime;
  auto* text = GameObject::Create("Label")->AddComponent<Text>();
  // Empty text is one empty line, not none; likewise a break at the very end opens a last, empty
  // line.
  EXPECT_EQ(text->Lines(), std::vector<std::string>{""});
  text->text = "Coins\n1200\n";
  EXPECT_EQ(text->Lines(), (std::vector<std::string>{"Coins", "1200", ""}));
}

TEST(DumpUiModel, NodesCarryOnlyTheKeysThatApply) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakeStretched("MainPanel", canvas);
  // The group sits on the root of the dump, so 0.5 reaches the nodes beneath it, the inactive one
  // included.
  panel->AddComponent<FadeGroup>()->SetAlpha(0.5f);
  Button* coins = MakeButton("coinsBtn", panel, 0, 0, 100, 40);
  // Scale is reported apart from size: the button keeps its 100 by 40 and the label stretched over
  // it has the same.
  coins->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* label = MakeStretched("Label", coins->GetGameObject());
  auto* text = label->AddComponent<Text>();
  text->text = "1200";
  text->color = {1, 0.5f, 0.25f, 1};
  GameObject* bar = MakeBox("Bar", panel, 0, 0, 100, 10);
  auto* fill = bar->AddComponent<Image>();
  fill->imageType = ImageType::Filled;
  // A filled image reports its fill amount under the same key, value, that a slider uses.
  fill->SetFillAmount(0.25f);
  GameObject* hidden = MakeBox("Hidden", panel, 0, 0, 10, 10);
  hidden->SetActive(false);
  // Active by its own flag but below an inactive parent, so the dump must show active true and
  // visible false.
  GameObject* sign = GameObject::Create("Sign", hidden);
  sign->AddComponent<Text3D>()->text = "Stop";
  // No frame runs after this, and the expected colour is the image's own white, not a disabled
  // tint.
  coins->interactable = false;

  // The first nine keys in the order the runner has always printed them, the layout
  // and look after them; a plain transform (the 3D sign) has no rectangle to report.
  const auto expected = nlohmann::ordered_json::parse(R"({
    "active": true, "alpha": 0.5,
    "children": [
      {"active": true, "alpha": 0.5,
       "children": [{"active": true, "alpha": 0.5, "children": [], "name": "Label", "scale": [1, 1, 1],
                     "text": "1200", "visible": true,
                     "anchoredPosition": [0, 0], "size": [100, 40], "anchorMin": [0, 0], "anchorMax": [1, 1],
                     "pivot": [0.5, 0.5], "rotation": 0, "color": [1, 0.5, 0.25, 1]}],
       "interactable": false, "name": "coinsBtn", "scale": [2, 2, 2], "visible": true,
       "anchoredPosition": [0, 0], "size": [100, 40], "anchorMin": [0, 0], "anchorMax": [0, 0],
       "pivot": [0, 0], "rotation": 0, "color": [1, 1, 1, 1]},
      {"active": true, "alpha": 0.5, "children": [], "name": "Bar", "scale": [1, 1, 1], "value": 0.25,
       "visible": true,
       "anchoredPosition": [0, 0], "size": [100, 10], "anchorMin": [0, 0], "anchorMax": [0, 0],
       "pivot": [0, 0], "rotation": 0, "color": [1, 1, 1, 1]},
      {"active": false, "alpha": 0.5,
       "children": [{"active": true, "alpha": 0.5, "children": [], "name": "Sign", "scale": [1, 1, 1],
                     "text": "Stop", "visible": false, "rotation": 0, "color": [1, 1, 1, 1]}],
       "name": "Hidden", "scale": [1, 1, 1], "visible": false,
       "anchoredPosition": [0, 0], "size": [10, 10], "anchorMin": [0, 0], "anchorMax": [0, 0],
       "pivot": [0, 0], "rotation": 0}
    ],
    "name": "MainPanel", "scale": [1, 1, 1], "visible": true,
    "anchoredPosition": [0, 0], "size": [1280, 720], "anchorMin": [0, 0], "anchorMax": [1, 1],
    "pivot": [0.5, 0.5], "rotation": 0})");
  // Ordered objects compare key by key in order.
  EXPECT_EQ(DumpUi(panel), expected) << DumpUi(panel).dump(2);
  // A missing object yields a JSON null instead of an error.
  EXPECT_TRUE(DumpUi(nullptr).is_null());
}

TEST(DumpUiModel, LayoutAndLookAreTheElementsOwn) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* badge = GameObject::Create("Badge", canvas);
  auto* rt = badge->AddComponent<RectTransform>();
  // Both anchors are the same point, so the size delta is the whole size, 120 by 60.
  rt->SetAnchorMin({1, 0.5f});
  rt->SetAnchorMax({1, 0.5f});
  rt->SetPivot({1, 0});
  rt->SetSizeDelta({120, 60});
  rt->SetAnchoredPosition({-40, 25});
  rt->SetLocalEulerAngles({0, 0, 30});
  auto* image = badge->AddComponent<Image>();
  image->color = {0.5f, 0.25f, 1, 0.5f};
  // 2 by 2 pixels at four bytes each make 16.
  image->SetSprite(std::make_shared<Sprite>("Textures/UI/Badge.png", 2, 2, std::vector<uint8_t>(16, 255)));
  // A stretched element reports the size it is laid out at, not its size delta.
  GameObject* strip = MakeStretched("Strip", canvas, {10, 20}, {-30, -40});

  // A copy taken now; later changes to the badge need a fresh DumpUi, as the last check does.
  const auto dump = DumpUi(badge);
  EXPECT_EQ(dump["anchoredPosition"], nlohmann::ordered_json({-40, 25}));
  EXPECT_EQ(dump["size"], nlohmann::ordered_json({120, 60}));
  EXPECT_EQ(dump["anchorMin"], nlohmann::ordered_json({1, 0.5}));
  EXPECT_EQ(dump["anchorMax"], nlohmann::ordered_json({1, 0.5}));
  EXPECT_EQ(dump["pivot"], nlohmann::ordered_json({1, 0}));
  EXPECT_NEAR(dump["rotation"].get<double>(), 30, 1e-3);
  EXPECT_EQ(dump["color"], nlohmann::ordered_json({0.5, 0.25, 1, 0.5}));
  // No group is involved, so this is the colour's alpha alone, which also stays in the colour's
  // fourth number.
  EXPECT_EQ(dump["alpha"], 0.5);
  EXPECT_EQ(dump["sprite"], "Textures/UI/Badge.png");
  // The insets come off both sides: 10 + 30 from the width and 20 + 40 from the height, giving
  // 1240 by 660.
  EXPECT_EQ(DumpUi(strip)["size"], nlohmann::ordered_json({1280 - 40, 720 - 60}));
  EXPECT_FALSE(DumpUi(strip).contains("color")) << "no graphic, no colour";
  image->SetSprite(nullptr);
  // Without a sprite the key is left out altogether, not written as null or an empty name.
  EXPECT_FALSE(DumpUi(badge).contains("sprite")) << "a plain colour block";
}

}  // namespace
}  // namespace fw
