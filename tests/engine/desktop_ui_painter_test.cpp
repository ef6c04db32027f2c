// What the 2D pass draws for a UI tree: where each element lands in screen pixels,
// in which order, with which colour, alpha and texture, and what is cut or left out.
// Textures are faked, so no GL is needed.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/scene/runtime.h"
#include "engine/desktop/ui_draw_list.h"
#include "engine/desktop/ui_painter.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui_test_support.h"

namespace fw {
namespace {

using uitest::MakeBox;
using uitest::MakeCanvas;
using uitest::MakeStretched;
using uitest::Rt;

// Builds small UI trees on a canvas, lays them out, paints them into a draw list and reads the
// resulting triangles back. Colour serves as the name tag: the vertices are grouped by their RGB,
// so each element under test needs a colour of its own, and the order of the groups is the order
// of drawing. Trees are placed in canvas units with y up, while results are in pixels with y down,
// at two pixels per unit. The two texture ids only have to differ from each other and from 0,
// which plain boxes carry.
constexpr uint32_t kTextTexture = 7, kSpriteTexture = 9;

// Every label renders 10 px wide per byte and 20 px high.
class FakeTextures final : public UiTextures {
 public:
  // Kept in call order and not emptied by Paint, so a test that paints twice clears it in between
  // to read the second request at index 0.
  std::vector<TextRequest> requests;
  std::optional<TextImage> Text(const TextRequest& r) override {
    requests.push_back(r);
    return TextImage{kTextTexture, {10.0f * static_cast<float>(r.text.size()), 20}};
  }
  uint32_t SpriteTexture(const std::shared_ptr<const Sprite>&) override { return kSpriteTexture; }
};

// Screen-pixel bounds and draw order of everything drawn in one colour.
struct Drawn {
  Rect bounds;
  // Alpha, texture, style and clip are taken from the first vertex met in this colour; only the
  // bounds grow with later ones.
  float alpha;
  uint32_t texture;
  // x is the corner radius in pixels, y the softness of the edge and z the strength of the
  // shading.
  Vector3 style;
  std::optional<Rect> clip;
};

// Walks the indices rather than the vertices, so only what a command really draws counts. Alpha is
// left out of the key, which means two elements of the same RGB merge into one entry.
std::vector<std::pair<Vector4, Drawn>> ByColor(const UiDrawList& list) {
  std::vector<std::pair<Vector4, Drawn>> out;
  for (const UiDrawCommand& cmd : list.Commands()) {
    for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; ++i) {
      const UiVertex& v = list.Vertices()[list.Indices()[i]];
      const Vector4 rgb(v.color.x, v.color.y, v.color.z, 0);
      auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == rgb; });
      if (it == out.end()) {
        out.push_back({rgb, Drawn{{v.position.x, v.position.y, 0, 0}, v.color.w, cmd.texture, v.style, cmd.clip}});
        continue;
      }
      Rect& b = it->second.bounds;
      // The far edges must be taken before x and y move. With x = 10, width = 5 and a vertex at 4,
      // x1 is 15 and the width becomes 11; read after the move, the old right edge would be lost.
      const float x1 = std::max(b.XMax(), v.position.x), y1 = std::max(b.YMax(), v.position.y);
      b.x = std::min(b.x, v.position.x);
      b.y = std::min(b.y, v.position.y);
      b.width = x1 - b.x;
      b.height = y1 - b.y;
    }
  }
  return out;
}

void ExpectRect(const Rect& a, const Rect& e) {
  EXPECT_NEAR(a.x, e.x, 0.01f);
  EXPECT_NEAR(a.y, e.y, 0.01f);
  EXPECT_NEAR(a.width, e.width, 0.01f);
  EXPECT_NEAR(a.height, e.height, 0.01f);
}

class UiPainterTest : public ::testing::Test {
 protected:
  UiPainterTest() {
    Screen::SetSize(2560, 1440);  // twice the 1280 x 720 reference
    canvas = MakeCanvas();
  }
  // The screen size is static and outlives the fixture, so it is put back for the tests that
  // follow.
  ~UiPainterTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  // The rect is in canvas units from the parent's lower left corner.
  Image* ColorBox(const std::string& name, GameObject* parent, Rect r, Color c) {
    GameObject* go = MakeBox(name, parent, r.x, r.y, r.width, r.height);
    auto* image = go->AddComponent<Image>();
    image->color = c;
    return image;
  }

  // Layout runs first so that changes made since the last call are in place, and the list is
  // cleared so that each result holds one frame only.
  std::vector<std::pair<Vector4, Drawn>> Paint() {
    runtime.Get<UiSystem>().Layout();
    list.Clear();
    UiPainter painter(textures);
    painter.PaintCanvases(runtime.Get<UiSystem>().CanvasesInDrawOrder(), list);
    return ByColor(list);
  }

  // Members are built before the constructor body runs, so the runtime is there when the canvas is
  // created.
  Runtime runtime;
  GameObject* canvas = nullptr;
  FakeTextures textures;
  UiDrawList list;
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(UiPainterTest, ElementsLandInScreenPixelsAsRoundedPlates) {
  ColorBox("Box", canvas, {100, 50, 200, 100}, kRed);
  const auto drawn = Paint();
  ASSERT_EQ(drawn.size(), 1u);
  // Canvas units times 2, y flipped: the box's top is 150 units up, 1440 - 300 px down.
  ExpectRect(drawn[0].second.bounds, {200, 1140, 400, 200});
  EXPECT_EQ(drawn[0].second.texture, 0u);
  EXPECT_FLOAT_EQ(drawn[0].second.style.x, 32);  // 16 units of corner, capped
  EXPECT_GT(drawn[0].second.style.z, 0);         // shaded from above
}

TEST_F(UiPainterTest, FullScreenBackdropsStaySquareAndSpritesAreDrawnAsTheyAre) {
  GameObject* back = MakeStretched("Back", canvas);
  back->AddComponent<Image>()->color = kBlue;
  Image* icon = ColorBox("Icon", canvas, {0, 0, 64, 64}, kGreen);
  icon->SetSprite(std::make_shared<Sprite>("Coin", 2, 2, std::vector<uint8_t>(16, 255)));
  const auto drawn = Paint();
  ASSERT_EQ(drawn.size(), 2u);
  ExpectRect(drawn[0].second.bounds, {0, 0, 2560, 1440});
  EXPECT_FLOAT_EQ(drawn[0].second.style.x, 0);
  EXPECT_EQ(drawn[1].second.texture, kSpriteTexture);
  EXPECT_FLOAT_EQ(drawn[1].second.style.x, 0);
}

// A 2:1 picture in a 3:1 and a 1:1 box: fitted inside (letterboxed), or grown to
// cover the box whole (spilling over the long way), centred either way.
TEST_F(UiPainterTest, PicturesKeepTheirShapeFittedOrCovering) {
  struct Case {
    bool envelope;
    Rect box, expected;  // canvas units / screen pixels
  };
  const auto picture = std::make_shared<Sprite>("Street", 4, 2, std::vector<uint8_t>(32, 255));
  // In pixels the wide box is 600 x 200 with its top at 1240. Fitting takes the height: 400 x 200,
  // inset by (600 - 400) / 2 = 100. Covering takes the width: 600 x 300, starting 50 higher at
  // 1190. The square box is 200 x 200, so covering makes the picture 400 wide and starts it at
  // -100.
  for (const Case& c : {Case{false, {0, 0, 300, 100}, {100, 1240, 400, 200}},
                        Case{true, {0, 0, 300, 100}, {0, 1190, 600, 300}},
                        Case{true, {0, 0, 100, 100}, {-100, 1240, 400, 200}}}) {
    GameObject* go = MakeBox("Picture", canvas, c.box.x, c.box.y, c.box.width, c.box.height);
    auto* image = go->AddComponent<Image>();
    image->SetSprite(picture);
    image->preserveAspect = !c.envelope;
    image->envelopeAspect = c.envelope;
    const auto drawn = Paint();
    ASSERT_EQ(drawn.size(), 1u);
    ExpectRect(drawn[0].second.bounds, c.expected);
    Destroy(go);
    // The step lets the destroyed picture leave the tree; left in, it would merge with the next
    // case's picture, which has the same colour.
    runtime.Step(1.0 / 60);
  }
}

TEST_F(UiPainterTest, SiblingOrderIsDrawOrderAndChildrenCoverTheirParent) {
  Image* red = ColorBox("Red", canvas, {0, 0, 100, 100}, kRed);
  ColorBox("Green", canvas, {0, 0, 100, 100}, kGreen);
  ColorBox("Blue", red->GetGameObject(), {10, 10, 20, 20}, kBlue);
  auto order = [&] {
    std::vector<Vector4> colors;
    for (const auto& [c, d] : Paint()) colors.push_back(c);
    return colors;
  };
  // Blue comes before green because a parent's whole subtree is drawn before its next sibling. The
  // fourth component is 0 because ByColor drops alpha.
  EXPECT_EQ(order(), (std::vector<Vector4>{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}}));
  red->GetGameObject()->SetAsLastSibling();
  EXPECT_EQ(order(), (std::vector<Vector4>{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}}));
}

TEST_F(UiPainterTest, FadeGroupsMultiplyDownTheTreeUnlessOneStartsAfresh) {
  GameObject* outer = MakeStretched("Outer", canvas);
  outer->AddComponent<FadeGroup>()->SetAlpha(0.5f);
  GameObject* inner = MakeStretched("Inner", outer);
  inner->AddComponent<FadeGroup>()->SetAlpha(0.5f);
  ColorBox("Faded", inner, {0, 0, 10, 10}, {1, 0, 0, 0.8f});
  GameObject* fresh = MakeStretched("Fresh", outer);
  auto* own = fresh->AddComponent<FadeGroup>();
  own->SetAlpha(0.9f);
  own->ignoreParentGroups = true;
  ColorBox("Own", fresh, {0, 0, 10, 10}, kGreen);
  const auto drawn = Paint();
  ASSERT_EQ(drawn.size(), 2u);
  // 0.5 * 0.5 * 0.8 = 0.2: both groups and the colour's own alpha count.
  EXPECT_NEAR(drawn[0].second.alpha, 0.2f, 1e-5f);
  // With the outer group applied this would be 0.45.
  EXPECT_NEAR(drawn[1].second.alpha, 0.9f, 1e-5f);
}

TEST_F(UiPainterTest, HiddenThingsDrawNothing) {
  ColorBox("Inactive", canvas, {0, 0, 10, 10}, kRed)->GetGameObject()->SetActive(false);
  ColorBox("Disabled", canvas, {0, 0, 10, 10}, kGreen)->SetEnabled(false);
  ColorBox("Clear", canvas, {0, 0, 10, 10}, {0, 0, 1, 0});
  GameObject* other = MakeCanvas("Off");
  ColorBox("OnOffCanvas", other, {0, 0, 10, 10}, {1, 1, 0, 1});
  other->SetActive(false);
  EXPECT_TRUE(Paint().empty());
}

TEST_F(UiPainterTest, FilledImagesShowOnlyTheirFill) {
  Image* bar = ColorBox("Bar", canvas, {0, 0, 400, 20}, kRed);
  bar->imageType = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  // A quarter of 400 units is 100, or 200 px, kept at the left end.
  bar->SetFillAmount(0.25f);
  const auto drawn = Paint();
  ASSERT_EQ(drawn.size(), 1u);
  ExpectRect(drawn[0].second.bounds, {0, 1400, 200, 40});
  // An empty fill must add no triangles at all; even a quad of no width would show up as an entry.
  bar->SetFillAmount(0);
  EXPECT_TRUE(Paint().empty());
}

TEST_F(UiPainterTest, TextsArePlacedByTheirAlignmentAtScreenResolution) {
  GameObject* go = MakeBox("Label", canvas, 100, 100, 300, 100);
  auto* text = go->AddComponent<Text>();
  text->text = "<b>Time:99</b>";  // 7 bytes once the markup goes: 70 x 20 px
  text->fontSize = 24;
  text->color = Color::White();
  text->alignment = TextAnchor::MiddleRight;
  const auto drawn = Paint();
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(textures.requests.size(), 1u);
  const TextRequest& r = textures.requests[0];
  EXPECT_EQ(r.text, "Time:99");
  // 24 units of font size at two pixels per unit, so glyphs are rendered at their final size
  // instead of being stretched.
  EXPECT_EQ(r.pixelSize, 48);
  EXPECT_FLOAT_EQ(r.wrapWidth, 600);
  EXPECT_EQ(r.align, TextAlign::Right);
  EXPECT_TRUE(r.shadow);  // light text on whatever lies behind
  // Right edge on the label's right edge (400 units = 800 px), centred in its height.
  ExpectRect(drawn[0].second.bounds, {730, 1440 - 300 - 10, 70, 20});
  EXPECT_EQ(drawn[0].second.texture, kTextTexture);

  text->color = {0.23f, 0.18f, 0.17f, 1};
  // The label's top is at 200 units, 400 px up from the bottom, and the text now hangs from there.
  text->alignment = TextAnchor::UpperLeft;
  // Overflowing text is requested with a wrap width of 0, which means no wrapping.
  text->horizontalOverflow = HorizontalOverflow::Overflow;
  textures.requests.clear();
  const auto again = Paint();
  EXPECT_FALSE(textures.requests[0].shadow);
  EXPECT_FLOAT_EQ(textures.requests[0].wrapWidth, 0);
  ExpectRect(again[0].second.bounds, {200, 1440 - 400, 70, 20});
}

TEST_F(UiPainterTest, ScrollViewsCutTheirContentToTheViewport) {
  // This local hides the fixture's draw list of the same name; Paint still uses the member.
  GameObject* list = MakeBox("List", canvas, 100, 100, 200, 300);
  auto* scroll = list->AddComponent<ScrollView>();
  GameObject* viewport = MakeStretched("Viewport", list);
  scroll->viewport = Rt(viewport);
  // Twice as tall as the viewport, so part of it has to be cut.
  ColorBox("Item", viewport, {0, 0, 200, 600}, kRed);
  ColorBox("After", canvas, {0, 0, 10, 10}, kGreen);
  const auto drawn = Paint();
  ASSERT_EQ(drawn.size(), 2u);
  ASSERT_TRUE(drawn[0].second.clip.has_value());
  // The viewport's top is at 100 + 300 = 400 units, which is 800 px up.
  ExpectRect(*drawn[0].second.clip, {200, 1440 - 800, 400, 600});
  // The clip ends with the scroll view's subtree and must not leak into the next sibling.
  EXPECT_FALSE(drawn[1].second.clip.has_value());
}

TEST_F(UiPainterTest, ButtonsStandOnASoftShadow) {
  GameObject* go = MakeBox("Play", canvas, 100, 100, 200, 80);
  go->AddComponent<Image>()->color = kRed;
  go->AddComponent<Button>();
  const auto drawn = Paint();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].first, Vector4(0, 0, 0, 0));  // the shadow first, beneath
  EXPECT_GT(drawn[0].second.style.y, 1);          // a soft edge
  EXPECT_GT(drawn[0].second.bounds.width, drawn[1].second.bounds.width);
  // Y runs down here, so a larger YMax means the shadow reaches lower than the button.
  EXPECT_GT(drawn[0].second.bounds.YMax(), drawn[1].second.bounds.YMax());  // and below it
}

}  // namespace
}  // namespace fw
