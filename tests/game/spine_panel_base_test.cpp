// What every panel inherits from its base: the exit's clocks, the buttons' pop-in,
// the press-and-hover growth of a control, and the host's safe-area inset.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <fmt/format.h>

#include "core/button_anime.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_system.h"
#include "support/game_harness.h"

namespace fareway {

// A landscape panel with a content frame, a popping button and a growing control.
class FramedPanel : public BasePanel {
 public:
  // Neither test panel adds behaviour of its own, so what the tests see comes from BasePanel.
  void Init() override {}
};

// The same frame, laid out for a portrait screen.
class PortraitPanel : public BasePanel {
 public:
  void Init() override {}
};

// The panel JSON names these types, so they have to be registered. The bodies are empty because
// the fields set there, such as fadeTime and buttons, come from BasePanel.
FW_REGISTER_COMPONENT(FramedPanel, BasePanel) {}
FW_REGISTER_COMPONENT(PortraitPanel, BasePanel) {}

namespace {

struct FramedAssetsDir {
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("fareway_framed_panel_assets_" + std::to_string(::getpid()));
  // This overload of remove_all reports a failed removal through ec instead of throwing, which a
  // destructor must not do.
  ~FramedAssetsDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The name serves as object name and component type, and the caller uses it for the file name too.
// The numbers are chosen to show changes: the frame's offsets of 5 must be overwritten by the
// inset, and a scale of 2 tells a control's own size from a plain 1. Pop is listed in buttons,
// while Grow carries its ButtonAnime already.
std::string PanelJson(const std::string& name, bool portrait) {
  return R"({
    "name": ")" + name + R"(",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                   {"type": ")" + name + R"(", "formTransForm": "Frame", "rectTransform": ".",
                    "IsPortrait": )" + (portrait ? "true" : "false") + R"(,
                    "OpenButtnAnime": true, "fadeTime": 0.5, "buttons": ["Frame/Pop"]}],
    "children": [{"name": "Frame",
                  "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                  "offsetMin": [5, 5], "offsetMax": [-5, -5]}],
                  "children": [{"name": "Pop", "components": [{"type": "RectTransform", "scale": [2, 2, 2],
                                                               "sizeDelta": [100, 100]}, {"type": "Image"}]},
                               {"name": "Grow", "components": [{"type": "RectTransform", "scale": [2, 2, 2],
                                                                "anchoredPosition": [300, 0], "sizeDelta": [100, 100]},
                                                               {"type": "Image"}, {"type": "ButtonAnime"}]}]}]
  })";
}

std::filesystem::path FramedAssets() {
  // Being static, the folder is set up on the first call and removed when the process ends. Later
  // calls write the same two files again.
  static const FramedAssetsDir folder;
  std::filesystem::create_directories(folder.path / "UI");
  std::ofstream(folder.path / "UI" / "FramedPanel.json") << PanelJson("FramedPanel", false);
  std::ofstream(folder.path / "UI" / "PortraitPanel.json") << PanelJson("PortraitPanel", true);
  return folder.path;
}

testing::HarnessOptions Options(int safeSize = 0) {
  testing::HarnessOptions options{.store = {{"DrevanPackGetState", 1}}, .extraAssetsDirs = {FramedAssets()}};
  // A size of 0 leaves the host's channel as it is, so those tests run without sending any
  // safeSize.
  if (safeSize) options.hostConfig.channel = "{\"safeSize\": " + std::to_string(safeSize) + "}";
  return options;
}

fw::GameObject* Child(BasePanel* panel, const std::string& name) {
  return panel->GetGameObject()->FindDescendant(name);
}

TEST(PanelBaseTest, TheExitSlidesAndShrinksOnRealTimeWhileItsFadeWaitsForTheGameClock) {
  testing::GameHarness game{Options()};
  game.BootToMenu();
  FramedPanel* panel = UIManager::Instance().ShowPanel<FramedPanel>();
  game.Wait(1);
  // Both groups are moved away from 1, so the checks below can tell the one the exit resets from
  // the one it leaves alone.
  panel->canvasGroup->SetAlpha(0.5f);
  panel->panelCanvasGroup->SetAlpha(0.5f);

  UIManager::Instance().HidePanel<FramedPanel>();
  EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 1.0f) << "the inner group starts the exit opaque";
  EXPECT_FLOAT_EQ(panel->panelCanvasGroup->Alpha(), 0.5f) << "the root group keeps its alpha";
  // The clock stops after the exit has begun. What still moves in the next 0.6 s runs on real
  // time, and what stands still runs on game time.
  game.Runtime().SetTimeScale(0);
  game.Wait(0.6);
  EXPECT_FLOAT_EQ(panel->formTransForm->LocalPosition().y, -1100.0f);
  EXPECT_FLOAT_EQ(panel->formTransForm->LocalScale().x, 0.0f);
  EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 1.0f) << "the fade stops with the game clock";
  // The slide and shrink have ended but the fade has not, so the exit is still open and the panel
  // must stay active.
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
  game.Runtime().SetTimeScale(1);
}

// One row per setting: the scale expected on the first frame, and whether the button has a
// ButtonAnime once the pop-in time has passed.
struct PopCase {
  const char* name;
  bool openButtnAnime;
  float scaleAtFirstFrame;
  bool growsAfter;
};

class ButtonPopTest : public ::testing::TestWithParam<PopCase> {};

TEST_P(ButtonPopTest, ListedButtonsPopInFromNothingWhenAsked) {
  const PopCase& c = GetParam();
  testing::GameHarness game{Options()};
  game.BootToMenu();
  FramedPanel* panel = UIManager::Instance().GetPanel<FramedPanel>();  // not yet activated
  // The flag has to be set before ShowPanel activates the panel and starts the pop-in. The JSON
  // says true, so the second case overrides it.
  panel->OpenButtnAnime = c.openButtnAnime;
  UIManager::Instance().ShowPanel<FramedPanel>();
  fw::GameObject* pop = Child(panel, "Pop");
  game.Frames(1);
  // The tolerance allows for the little that the button may have grown during the first frame.
  EXPECT_NEAR(pop->GetTransform()->LocalScale().x, c.scaleAtFirstFrame, 0.05f);
  EXPECT_EQ(pop->GetComponent<ButtonAnime>(), nullptr);
  game.Wait(0.55);
  // The pop-in ends at a scale of 1, not at the 2 of the resource; a button that does not pop
  // keeps its 2.
  EXPECT_FLOAT_EQ(pop->GetTransform()->LocalScale().x, c.openButtnAnime ? 1.0f : 2.0f);
  // The component was absent in both cases on the first frame. It is added to a button that popped
  // in, and one that did not pop gets none.
  EXPECT_EQ(pop->GetComponent<ButtonAnime>() != nullptr, c.growsAfter) << "it grows when pressed once it is in";
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonPopTest,
                         ::testing::Values(PopCase{"Popping", true, 0.0f, true},
                                           PopCase{"AtResourceScale", false, 2.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanelBaseTest, AControlGrowsWhilePressedAndComesBackOnRealTime) {
  testing::GameHarness game{Options()};
  game.BootToMenu();
  FramedPanel* panel = UIManager::Instance().ShowPanel<FramedPanel>();
  game.Wait(1);
  fw::GameObject* grow = Child(panel, "Grow");
  // With the game clock stopped, the growth and the return can come from real time alone.
  game.Runtime().SetTimeScale(0);
  fw::GetUi().Send(fw::PointerEventType::Down, grow);
  game.Wait(0.3);
  EXPECT_NEAR(grow->GetTransform()->LocalScale().x, 2.3f, 1e-4f);
  fw::GetUi().Send(fw::PointerEventType::Up, grow);
  game.Wait(0.3);
  // The control returns to its own resting scale of 2; a return to a fixed 1 would halve it.
  EXPECT_NEAR(grow->GetTransform()->LocalScale().x, 2.0f, 1e-4f);
  game.Runtime().SetTimeScale(1);
}

TEST(PanelBaseTest, TheSafeAreaInsetsBothSidesInLandscapeAndTheTopInPortrait) {
  testing::GameHarness game{Options(40)};
  game.BootToMenu();
  FramedPanel* landscape = UIManager::Instance().ShowPanel<FramedPanel>();
  PortraitPanel* portrait = UIManager::Instance().ShowPanel<PortraitPanel>();
  game.Frames(3);
  // The y offset goes from the resource's 5 to 0, so the inset replaces the frame's offsets and is
  // not added to them.
  EXPECT_EQ(landscape->formTransForm->OffsetMin(), (fw::Vector2{40, 0}));
  EXPECT_EQ(landscape->formTransForm->OffsetMax(), (fw::Vector2{-40, 0}));
  // Landscape records the inset in width and portrait records it in hight.
  EXPECT_EQ(landscape->width, 40);
  EXPECT_EQ(portrait->formTransForm->OffsetMin(), (fw::Vector2{0, 0}));
  EXPECT_EQ(portrait->formTransForm->OffsetMax(), (fw::Vector2{0, 40}));
  EXPECT_EQ(portrait->hight, 40);
}

struct SafeSizeCase {
  int32_t safeSize;
  int32_t landscape, portrait;  // the insets used: at most half the 1280 x 720 canvas
};

TEST(PanelBaseTest, ASafeAreaSizeOutsideZeroToHalfTheScreenIsClampedWithAnErrorLine) {
  // Half of 1280 is 640 and half of 720 is 360. So 500 fits in landscape but is cut to 360 in
  // portrait, negative sizes become 0, and the two int32 extremes check that the clamp holds at
  // the ends of the type.
  const std::vector<SafeSizeCase> cases = {
      {INT32_MIN, 0, 0},
      {-1, 0, 0},
      {500, 500, 360},
      {INT32_MAX, 640, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.safeSize);
    testing::GameHarness game{Options(c.safeSize)};
    game.BootToMenu();
    FramedPanel* landscape = UIManager::Instance().ShowPanel<FramedPanel>();
    PortraitPanel* portrait = UIManager::Instance().ShowPanel<PortraitPanel>();
    game.Frames(3);
    EXPECT_EQ(landscape->formTransForm->OffsetMin(), (fw::Vector2{static_cast<float>(c.landscape), 0}));
    EXPECT_EQ(landscape->formTransForm->OffsetMax(), (fw::Vector2{static_cast<float>(-c.landscape), 0}));
    EXPECT_EQ(landscape->width, c.landscape);
    EXPECT_EQ(portrait->formTransForm->OffsetMax(), (fw::Vector2{0, static_cast<float>(c.portrait)}));
    EXPECT_EQ(portrait->hight, c.portrait);
    // 500 is used unchanged in landscape, so no error line is expected for it there. Every size in
    // the list is outside the portrait range, so that line is checked without a condition.
    if (c.landscape != c.safeSize) {
      EXPECT_TRUE(game.Logged(fmt::format("FramedPanel: the safe-area size {} is outside 0 to 640; {} is used",
                                          c.safeSize, c.landscape)));
    }
    EXPECT_TRUE(game.Logged(fmt::format("PortraitPanel: the safe-area size {} is outside 0 to 360; {} is used",
                                        c.safeSize, c.portrait)));
  }
}

}  // namespace
}  // namespace fareway
