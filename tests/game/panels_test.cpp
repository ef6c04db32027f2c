// The life of a panel in the running game: made on first request, Init once at
// its first activation, raised on a second show, destroyed 0.5 s of game time
// after a hide, and a show during the hide keeps it on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/fade_group.h"
#include "support/game_harness.h"

namespace fareway {

// A panel of the test's own, so the counts below do not depend on a real screen.
class ProbePanel : public BasePanel {
 public:
  // Tells the tests when Init ran and whether it ran more than once.
  int inits = 0;
  void Init() override { ++inits; }
};

// Shows by activating itself only, without the entrance, as the hub does.
class BarePanel : public BasePanel {
 public:
  void Init() override {}
  // The base version is not called, so no entrance resets a fade that a hide has begun. The test
  // with two hides depends on this.
  void ShowPanel() override { GetGameObject()->SetActive(true); }
};

// Registered under another panel's resource name but not that class.
class ImpostorPanel : public BasePanel {
 public:
  void Init() override {}
};

// Makes the class known under the name the "type" key in the JSON below uses. The body is empty
// because the panel has no fields of its own to read; formTransForm and rectTransform belong to
// BasePanel.
FW_REGISTER_COMPONENT(ProbePanel, BasePanel) {}
FW_REGISTER_COMPONENT(ImpostorPanel, BasePanel) {}
FW_REGISTER_COMPONENT(BarePanel, BasePanel) {}

namespace {

// One folder per test process: tests run in parallel processes.
struct ProbeAssetsDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("fareway_probe_panel_assets_" + std::to_string(::getpid()));
  ~ProbeAssetsDir() {
    // With an error_code remove_all does not throw; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::filesystem::path ProbeAssets() {
  // Built on the first call and destroyed at process exit, so the folder outlives each single
  // test. The files are written again on every call.
  static const ProbeAssetsDir folder;
  const auto& dir = folder.path;
  // Must come before the writes, since ofstream creates no folders and would fail silently.
  std::filesystem::create_directories(dir / "UI");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // game can read it.
  std::ofstream(dir / "UI" / "ProbePanel.json") << R"({
    "name": "ProbePanel",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
                   {"type": "Image", "color": "#00000080"},
                   {"type": "ProbePanel", "formTransForm": "Frame", "rectTransform": "."}],
    "children": [{"name": "Frame", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                   "offsetMin": [0, 0], "offsetMax": [0, 0]}]}]
  })";
  std::ofstream(dir / "UI" / "BarePanel.json") << R"({
    "name": "BarePanel",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                   {"type": "BarePanel", "formTransForm": "Frame", "rectTransform": "."}],
    "children": [{"name": "Frame", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}]
  })";
  // A resource under one name whose component is another class.
  std::ofstream(dir / "UI" / "ImpostorPanel.json") << R"({"name": "ImpostorPanel", "components": [{"type": "RectTransform"}]})";
  return dir;
}

class PanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.BootToMenu();
    game.ClearEvents();  // what the launch itself logged is not looked at
  }

  testing::GameHarness game{testing::HarnessOptions{.extraAssetsDirs = {ProbeAssets()}}};
  // Declared after game because members are initialised in order, so the harness is up before the
  // manager is fetched.
  UIManager& ui = UIManager::Instance();
};

TEST_F(PanelsTest, ShowingTwiceKeepsOnePanelRaisesItAndInitsOnce) {
  ProbePanel* first = ui.ShowPanel<ProbePanel>();
  ASSERT_NE(first, nullptr);
  game.Frames(1);
  EXPECT_EQ(first->inits, 1);
  ui.GetPanel("LevelPanel");  // another panel now above it
  game.ClearEvents();

  EXPECT_EQ(ui.ShowPanel<ProbePanel>(), first);
  EXPECT_EQ(game.LogCount("显示"), 1u);
  fw::GameObject* canvas = first->GetGameObject()->Parent();
  EXPECT_EQ(first->GetGameObject()->GetSiblingIndex(), canvas->ChildCount() - 1) << "raised to the top";
  // Read before any frame has run, so the alpha still has the entrance's starting value.
  EXPECT_LT(first->panelCanvasGroup->Alpha(), 0.01f) << "the entrance plays again";
  game.Wait(0.5);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(ui.Panels().count("ProbePanel"), 1u);
}

TEST_F(PanelsTest, ShowRunsBeforeInitAndTheEntranceRunsOnRealTime) {
  ProbePanel* panel = ui.ShowPanel<ProbePanel>();
  EXPECT_EQ(panel->inits, 0) << "Init follows the first show";
  // Stops game time, so whatever still moves from here on runs on real time.
  game.Runtime().SetTimeScale(0);
  game.Frames(1);
  EXPECT_EQ(panel->inits, 1);
  EXPECT_LT(panel->panelCanvasGroup->Alpha(), 0.2f);
  game.Wait(0.3);
  EXPECT_FLOAT_EQ(panel->panelCanvasGroup->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 1.0f);
  // The form's scale is given slightly longer to settle than the two alphas.
  game.Wait(0.05);
  EXPECT_NEAR(panel->formTransForm->LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(PanelsTest, GetMakesARegisteredHiddenPanelThatInitsWhenFirstShown) {
  ProbePanel* panel = ui.GetPanel<ProbePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
  // Two frames go by to show that being registered does not trigger Init; it waits for the
  // activation.
  game.Frames(2);
  EXPECT_EQ(panel->inits, 0);
  EXPECT_EQ(ui.ShowPanel<ProbePanel>(), panel);
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
  game.Frames(1);
  EXPECT_EQ(panel->inits, 1);
}

TEST_F(PanelsTest, HidingAnAbsentPanelDoesNothing) {
  game.ClearEvents();
  ui.HidePanel<ProbePanel>();
  // Longer than the half second a hide takes, so a destroy scheduled by mistake would fall within
  // it.
  game.Frames(40);
  EXPECT_TRUE(game.Events().size() == 0 || !game.Logged("删除面板"));
  EXPECT_EQ(ui.FindPanel("ProbePanel"), nullptr);
}

TEST_F(PanelsTest, HiddenPanelGoesHalfASecondOfGameTimeLater) {
  ProbePanel* panel = ui.ShowPanel<ProbePanel>();
  game.Frames(1);
  // The reference turns false once the object is destroyed, while the plain pointer could not be
  // tested then.
  fw::Ref<fw::GameObject> object(panel->GetGameObject());
  game.ClearEvents();
  ui.HidePanel<ProbePanel>();

  game.Runtime().SetTimeScale(0);  // a paused game holds the destroy
  game.Wait(2);
  EXPECT_EQ(ui.GetPanel<ProbePanel>(), panel) << "still registered while hiding";
  game.Runtime().SetTimeScale(1);
  // Half a second is about 30 frames: the panel is still there after 29 and gone after 31, with a
  // frame to spare on each side.
  game.Frames(29);
  EXPECT_TRUE(object);
  game.Frames(2);
  EXPECT_FALSE(object);
  EXPECT_EQ(game.LogCount("删除面板"), 1u);
  EXPECT_EQ(ui.FindPanel("ProbePanel"), nullptr);
}

TEST_F(PanelsTest, ShowingAgainWhileHidingKeepsThePanel) {
  ProbePanel* panel = ui.ShowPanel<ProbePanel>();
  game.Frames(5);
  ui.HidePanel<ProbePanel>();
  // Far enough into the hide that the fade has begun and the destroy is due, but short of the half
  // second.
  game.Frames(10);
  EXPECT_EQ(ui.ShowPanel<ProbePanel>(), panel);
  game.Wait(1.5);
  ASSERT_EQ(ui.FindPanel("ProbePanel"), panel);
  EXPECT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(panel->panelCanvasGroup->Alpha(), 1.0f);
  EXPECT_NEAR(panel->formTransForm->LocalPosition().y, 0.0f, 1e-3f);
  EXPECT_FALSE(game.Logged("删除面板"));
}

TEST_F(PanelsTest, ShowingAgainAfterTwoHidesKeepsEvenAPanelWithoutAnEntrance) {
  BarePanel* panel = ui.ShowPanel<BarePanel>();
  game.Wait(0.5);
  // Hides fall at 0 and about 0.1 s and the show at about 0.25 s. The first hide would end the
  // panel at 0.5 s, so the show has to cancel everything still pending and undo the fade, which
  // BarePanel does not do itself.
  ui.HidePanel<BarePanel>();  // a close button tapped twice
  game.Wait(0.1);
  ui.HidePanel<BarePanel>();
  game.Wait(0.15);
  EXPECT_EQ(ui.ShowPanel<BarePanel>(), panel);
  game.Wait(1.5);
  ASSERT_EQ(ui.FindPanel("BarePanel"), panel);
  EXPECT_TRUE(panel->GetGameObject()->ActiveInHierarchy()) << "the first hide must not end it later";
  EXPECT_FLOAT_EQ(panel->panelCanvasGroup->Alpha(), 1.0f) << "not left half faded";
  EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 1.0f);
  EXPECT_NEAR(panel->formTransForm->LocalPosition().y, 0.0f, 1e-3f);
  EXPECT_FALSE(game.Logged("删除面板"));
}

TEST_F(PanelsTest, ASecondHideDoesNotPutTheEndOff) {
  ui.ShowPanel<ProbePanel>();
  game.Wait(0.5);
  ui.HidePanel<ProbePanel>();
  game.Wait(0.25);
  ui.HidePanel<ProbePanel>();
  // This makes about 0.55 s since the first hide. Had the second one restarted the delay, the
  // panel would last until 0.75 s and still be found.
  game.Wait(0.3);
  EXPECT_EQ(ui.FindPanel("ProbePanel"), nullptr) << "gone 0.5 s after the first hide";
  // Runs past 0.75 s, so a second deletion would be counted.
  game.Wait(0.5);
  EXPECT_EQ(game.LogCount("删除面板"), 1u);
}

TEST_F(PanelsTest, WrongOrMissingResourcesAreErrorsNotCrashes) {
  game.ClearEvents();
  // The resource loads but holds only a RectTransform and no ImpostorPanel, so the typed show
  // returns null and leaves nothing registered.
  EXPECT_EQ(ui.ShowPanel<ImpostorPanel>(), nullptr);
  EXPECT_TRUE(game.LoggedError());
  EXPECT_EQ(ui.FindPanel("ImpostorPanel"), nullptr);
  EXPECT_EQ(ui.ShowPanel("NoSuchPanel"), nullptr);
  // Gives anything left behind by the two failures a chance to run, so a crash would happen inside
  // this test.
  game.Frames(2);
}

TEST_F(PanelsTest, ModalPanelShieldsTheHubBeneath) {
  ASSERT_NE(ui.FindPanel("PackPanel"), nullptr) << "a new player gets the starter pack over the hub";
  // A value means the tap did not go through, as the pack panel lies over the button.
  EXPECT_TRUE(game.Click("MainPanel/playOneBtn").has_value());
  // Leaves time for a scene change to take place before the active scene is read.
  game.Frames(5);
  EXPECT_EQ(game.Runtime().Scenes().ActiveScene().name, "MenuScene");
}

}  // namespace
}  // namespace fareway
