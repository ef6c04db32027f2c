// Pointer routing: which element a tap reaches, what shields or refuses it, and the
// touch-screen rules for enter, exit, down, up and click, both for the live pointer
// and for the automation's taps on a named target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui_test_support.h"

namespace fw {

// Writes every pointer event it hears as "kind:object".
class PointerProbe : public Component, public PointerHandler {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("exit"); }
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }

 private:
  void Note(const char* kind) {
    if (journal) journal->push_back(std::string(kind) + ":" + GetGameObject()->Name());
  }
};

FW_REGISTER_COMPONENT(PointerProbe, Component) {}

namespace {

using uitest::MakeBox;
using uitest::MakeButton;
using uitest::MakeCanvas;
using uitest::MakePanel;
using uitest::Rt;
using Journal = std::vector<std::string>;

class UiRoutingTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Journal journal;
  GameObject* canvas = MakeCanvas();

  PointerProbe* Probe(GameObject* go) {
    auto* p = go->AddComponent<PointerProbe>();
    p->journal = &journal;
    return p;
  }
  // A box with an image and a probe, lower-left corner at (x, y) in canvas units.
  GameObject* Target(const std::string& name, GameObject* parent, float x, float y, float w = 200, float h = 100) {
    GameObject* go = MakeBox(name, parent, x, y, w, h);
    go->AddComponent<Image>();
    Probe(go);
    return go;
  }
  // The live pointer, in screen pixels, for one frame.
  void Pointer(Vector2 screen, bool held) {
    runtime.GetInput().SetPointer(screen, held);
    runtime.Step(1.0 / 60);
  }
  // Canvas units (y up) to screen pixels at scale 1.
  static Vector2 Px(float x, float y) { return {x, 720 - y}; }
};

TEST_F(UiRoutingTest, TopPanelShieldsThePanelBeneath) {
  int bottomClicks = 0, topClicks = 0;
  GameObject* bottom = MakePanel("BottomPanel", canvas);
  MakeButton("BottomBtn", bottom, 540, 310, 200, 100, &bottomClicks);
  GameObject* top = MakePanel("TopPanel", canvas);
  MakeButton("TopBtn", top, 0, 0, 100, 100, &topClicks);

  UiSystem& ui = GetUi();
  EXPECT_EQ(ui.Click(bottom->Find("BottomBtn")), "'BottomBtn' is covered by 'TopPanel' at (640, 360)");
  // A live tap there lands on the top panel's background, which nothing handles.
  Pointer(Px(640, 360), true);
  Pointer(Px(640, 360), false);
  EXPECT_EQ(bottomClicks, 0);
  EXPECT_EQ(ui.HitAt(Px(640, 360)).element, top);

  // Sibling order is draw order: raising the bottom panel puts its button on top.
  bottom->SetAsLastSibling();
  EXPECT_EQ(ui.Click(bottom->Find("BottomBtn")), std::nullopt);
  EXPECT_EQ(bottomClicks, 1);
  EXPECT_EQ(ui.Click(top->Find("TopBtn")), "'TopBtn' is covered by 'BottomPanel' at (50, 670)");
  EXPECT_EQ(topClicks, 0);
}

TEST_F(UiRoutingTest, InactiveElementsNeitherReceiveNorShield) {
  GameObject* under = Target("Under", canvas, 500, 300, 300, 200);
  GameObject* panel = MakePanel("Panel", canvas);
  GameObject* over = Target("Over", panel, 540, 310);
  panel->SetActive(false);

  EXPECT_EQ(GetUi().Click(over), "'Over' is hidden: 'Panel' above it is inactive");
  EXPECT_TRUE(journal.empty());
  Pointer(Px(640, 360), true);
  Pointer(Px(640, 360), false);
  EXPECT_EQ(journal, (Journal{"enter:Under", "down:Under", "up:Under", "click:Under"}));

  journal.clear();
  panel->SetActive(true);
  over->SetActive(false);
  EXPECT_EQ(GetUi().Click(over), "'Over' is inactive");
  EXPECT_EQ(GetUi().HitAt(Px(640, 360)).element, panel);  // the panel shields again
  EXPECT_EQ(GetUi().Click(under), "'Under' is covered by 'Panel' at (650, 320)");
  EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(UiRoutingTest, NonInteractableButtonSwallowsTheTap) {
  int underClicks = 0, clicks = 0;
  MakeButton("Under", canvas, 0, 0, 1280, 720, &underClicks);
  Button* button = MakeButton("Btn", canvas, 540, 310, 200, 100, &clicks);
  button->interactable = false;

  EXPECT_EQ(GetUi().Click(button->GetGameObject()), "'Btn' is not interactable");
  Pointer(Px(640, 360), true);
  Pointer(Px(640, 360), false);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(underClicks, 0);  // not passed on to what lies beneath

  button->interactable = true;
  Pointer(Px(640, 360), true);
  Pointer(Px(640, 360), false);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(underClicks, 0);
}

TEST_F(UiRoutingTest, FadeGroupLocksOrLetsThrough) {
  int underClicks = 0, clicks = 0;
  MakeButton("Under", canvas, 0, 0, 1280, 720, &underClicks);
  GameObject* panel = uitest::MakeStretched("Panel", canvas);
  Button* button = MakeButton("Btn", panel, 540, 310, 200, 100, &clicks);
  auto* group = panel->AddComponent<FadeGroup>();

  // Not interactable but still blocking: the tap stops at the panel's button.
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(GetUi().Click(button->GetGameObject()),
            "'Btn' is not interactable: fade group on 'Panel' is not interactable");
  Pointer(Px(640, 360), true);
  Pointer(Px(640, 360), false);
  EXPECT_EQ(clicks + underClicks, 0);

  // Not blocking: the whole panel is transparent to the pointer.
  group->interactable = true;
  group->blocksRaycasts = false;
  EXPECT_EQ(GetUi().Click(button->GetGameObject()),
            "'Btn' does not take the pointer: fade group on 'Panel' lets it through; the tap lands on 'Under'");
  Pointer(Px(640, 360), true);
  Pointer(Px(640, 360), false);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(underClicks, 1);

  // A nested group that ignores its parents takes the pointer again.
  auto* own = button->GetGameObject()->AddComponent<FadeGroup>();
  own->ignoreParentGroups = true;
  EXPECT_EQ(GetUi().Click(button->GetGameObject()), std::nullopt);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiRoutingTest, ClickNeedsTheReleaseOverThePressedElement) {
  Target("A", canvas, 100, 100);
  Target("B", canvas, 600, 100);

  Pointer(Px(150, 150), false);  // hover
  Pointer(Px(150, 150), true);
  Pointer(Px(650, 150), true);   // slide off onto B while pressed
  Pointer(Px(650, 150), false);
  EXPECT_EQ(journal, (Journal{"enter:A", "down:A", "exit:A", "enter:B", "up:A"}));

  journal.clear();
  Pointer(Px(660, 160), true);
  Pointer(Px(670, 170), false);  // moved, but still over B
  EXPECT_EQ(journal, (Journal{"down:B", "up:B", "click:B"}));

  // Pressed and released between two frames: still a press, a release and a click.
  journal.clear();
  runtime.GetInput().SetPointer(Px(150, 150), true);
  runtime.GetInput().SetPointer(Px(150, 150), false);
  runtime.Step(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"exit:B", "enter:A", "down:A", "up:A", "click:A"}));

  // Moving off everything leaves A.
  journal.clear();
  Pointer(Px(1000, 600), false);
  EXPECT_EQ(journal, (Journal{"exit:A"}));
}

TEST_F(UiRoutingTest, DraggingAListTakesTheGestureFromItsButton) {
  GameObject* view = MakeBox("List", canvas, 100, 100, 400, 300);
  view->AddComponent<Image>();
  GameObject* content = MakeBox("Content", view, 0, -700, 400, 1000);
  auto* scroll = view->AddComponent<ScrollView>();
  scroll->content = Rt(content);
  int clicks = 0;
  MakeButton("Level1", content, 0, 900, 400, 100, &clicks);  // the list's first row, at the view's top

  // A finger that trembles a little still taps.
  Pointer(Px(300, 350), true);
  Pointer(Px(304, 353), true);
  Pointer(Px(304, 353), false);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);

  // A finger that slides scrolls the list and does not tap.
  Pointer(Px(300, 350), true);
  Pointer(Px(300, 380), true);
  Pointer(Px(300, 420), true);
  EXPECT_NEAR(Rt(content)->CanvasRect().YMax(), 400 + 70, 1e-3f);
  Pointer(Px(300, 420), false);
  EXPECT_EQ(clicks, 1);

  // Pulled past its top, the elastic list stays with the finger, then springs back.
  Pointer(Px(300, 350), true);
  Pointer(Px(300, 200), true);
  runtime.RunFrames(30);
  EXPECT_NEAR(Rt(content)->CanvasRect().YMax(), 400 - 80, 1e-3f);
  Pointer(Px(300, 200), false);
  runtime.RunFor(1.0);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiRoutingTest, PointerThatNeverMovedHoversNothing) {
  Target("Corner", canvas, 0, 620);  // covers the screen's top-left pixel
  runtime.RunFrames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(GetUi().Hovered(), nullptr);
}

TEST_F(UiRoutingTest, EventsBubbleFromAChildToTheNearestHandler) {
  int clicks = 0;
  Button* button = MakeButton("PlayBtn", canvas, 540, 310, 200, 100, &clicks);
  GameObject* label = uitest::MakeStretched("Label", button->GetGameObject());
  label->AddComponent<Text>()->text = "Play";
  // The label lies on top and is a raycast target; the button gets the tap.
  EXPECT_EQ(GetUi().HitAt(Px(640, 360)).element, label);
  EXPECT_EQ(GetUi().HitAt(Px(640, 360)).receiver, button->GetGameObject());
  EXPECT_EQ(GetUi().Click(button->GetGameObject()), std::nullopt);
  EXPECT_EQ(GetUi().Click(label), std::nullopt);
  EXPECT_EQ(clicks, 2);

  // A handler on an element without any graphic is hit on its rectangle.
  GameObject* bare = MakeBox("Bare", canvas, 0, 0, 100, 100);
  Probe(bare);
  EXPECT_EQ(GetUi().Send(PointerEventType::Down, bare), std::nullopt);
  EXPECT_EQ(journal, (Journal{"down:Bare"}));
  // An image that is not a raycast target lets the pointer through.
  GameObject* decal = MakeBox("Decal", canvas, 0, 0, 100, 100);
  decal->AddComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(GetUi().HitAt(Px(50, 50)).element, bare);
}

TEST_F(UiRoutingTest, CanvasesStackBySortOrderThenCreation) {
  GameObject* high = MakeCanvas("High", 5);
  GameObject* later = MakeCanvas("Later", 0);
  Target("OnFirst", canvas, 540, 310);
  Target("OnLater", later, 540, 310);
  EXPECT_EQ(GetUi().HitAt(Px(640, 360)).element->Name(), "OnLater");
  Target("OnHigh", high, 540, 310);
  EXPECT_EQ(GetUi().HitAt(Px(640, 360)).element->Name(), "OnHigh");
  high->GetComponent<Canvas>()->sortOrder = -1;
  EXPECT_EQ(GetUi().HitAt(Px(640, 360)).element->Name(), "OnLater");
  later->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(GetUi().HitAt(Px(640, 360)).element->Name(), "OnFirst");
  EXPECT_EQ(GetUi().CanvasesInDrawOrder(), (std::vector<Canvas*>{high->GetComponent<Canvas>(), canvas->GetComponent<Canvas>()}));
}

TEST_F(UiRoutingTest, ScaledElementsAreHitWhereTheyAreDrawn) {
  GameObject* target = Target("Grown", canvas, 540, 310);  // 540..740 x 310..410
  EXPECT_EQ(GetUi().HitAt(Px(530, 360)).element, nullptr);
  Rt(target)->SetPivot({0.5f, 0.5f});  // keeps the anchored position: now centred on (540, 310)
  Rt(target)->SetLocalScale({2, 2, 1});
  EXPECT_EQ(GetUi().HitAt(Px(350, 220)).element, target);
  EXPECT_EQ(GetUi().HitAt(Px(330, 220)).element, nullptr);
  Rt(target)->SetLocalScale({0, 0, 1});  // popping in from nothing: not hit at all
  EXPECT_EQ(GetUi().HitAt(Px(540, 310)).element, nullptr);
}

// Everything a finger cannot reach: nothing is delivered and the reason is given.
struct Unreachable {
  const char* name;
  std::function<GameObject*(GameObject* canvas)> setup;  // returns the target
  const char* error;
};

class UiUnreachableTest : public ::testing::TestWithParam<Unreachable> {};

TEST_P(UiUnreachableTest, NothingIsDeliveredAndTheReasonIsGiven) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  Journal journal;
  GameObject* target = GetParam().setup(canvas);
  if (target) {
    auto* probe = target->AddComponent<PointerProbe>();
    probe->journal = &journal;
  }
  for (auto type : {PointerEventType::Enter, PointerEventType::Down, PointerEventType::Up, PointerEventType::Exit})
    EXPECT_EQ(GetUi().Send(type, target), GetParam().error) << PointerEventName(type);
  EXPECT_EQ(GetUi().Click(target), GetParam().error);
  EXPECT_TRUE(journal.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiUnreachableTest,
    ::testing::Values(
        Unreachable{"NoTarget", [](GameObject*) { return nullptr; }, "no target"},
        Unreachable{"Inactive",
                    [](GameObject* c) {
                      GameObject* t = MakeButton("Btn", c, 0, 0, 10, 10)->GetGameObject();
                      t->SetActive(false);
                      return t;
                    },
                    "'Btn' is inactive"},
        Unreachable{"NotUi", [](GameObject* c) { return GameObject::Create("Plain", c); },
                    "'Plain' is not a UI element (it has no RectTransform)"},
        Unreachable{"NoCanvas",
                    [](GameObject*) { return MakeButton("Loose", GameObject::Create("Root"), 0, 0, 10, 10)->GetGameObject(); },
                    "'Loose' is not on a canvas"},
        Unreachable{"DisabledCanvas",
                    [](GameObject* c) {
                      c->GetComponent<Canvas>()->SetEnabled(false);
                      return MakeButton("Btn", c, 0, 0, 10, 10)->GetGameObject();
                    },
                    "'Btn' is on canvas 'Canvas', which is disabled"},
        Unreachable{"OffScreen", [](GameObject* c) { return MakeButton("Btn", c, 1300, 0, 10, 10)->GetGameObject(); },
                    "'Btn' is off screen at (1305, 715)"},
        Unreachable{"NotRaycastTarget",
                    [](GameObject* c) {
                      GameObject* t = MakeBox("Icon", c, 0, 0, 10, 10);
                      t->AddComponent<Image>()->raycastTarget = false;
                      return t;
                    },
                    "'Icon' does not take the pointer at (5, 715): no raycast target there"}),
    [](const auto& info) { return std::string(info.param.name); });

// A panel's background takes the tap (it shields what is beneath) but nothing on it
// reacts: the automation says so rather than reporting a click that did nothing.
TEST(UiUnreachable, PanelWithoutHandlersSwallowsTheTap) {
  Runtime runtime;
  GameObject* canvas = MakeCanvas();
  GameObject* panel = MakePanel("Panel", canvas);
  EXPECT_EQ(GetUi().Click(panel), "'Panel' does not react to the pointer: nothing there handles pointer events");
}

TEST(UiAcrossLoads, KeptCanvasStillRoutesAfterASceneLoad) {
  const auto assets = std::filesystem::temp_directory_path() / "fw_ui_kept_canvas";
  std::filesystem::create_directories(assets / "Scenes");
  std::ofstream(assets / "Scenes/BuildList.json") << R"({"scenes": ["Next"]})";
  std::ofstream(assets / "Scenes/Next.json") << R"({"objects": [{"name": "Ground"}]})";
  {
    RuntimeOptions options;
    options.assetsDir = assets;
    Runtime runtime(std::move(options));
    GameObject* kept = MakeCanvas("UICanvas");
    KeepAcrossLoads(kept);
    GameObject* dropped = MakeCanvas("SceneCanvas", 10);
    int clicks = 0;
    Button* button = MakeButton("Btn", kept, 0, 0, 100, 100, &clicks);
    MakePanel("Cover", dropped);
    EXPECT_NE(GetUi().Click(button->GetGameObject()), std::nullopt);  // covered by the scene's canvas
    ASSERT_TRUE(runtime.Scenes().LoadScene("Next"));
    runtime.Step(1.0 / 60);
    EXPECT_EQ(GetUi().Click(button->GetGameObject()), std::nullopt);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GetUi().CanvasesInDrawOrder().size(), 1u);
  }
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace fw
