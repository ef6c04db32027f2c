// The privacy gate of the first scene, the in-game policy reader and the host's
// operations (callAcceptOperate) that open the offers in the menu, garage and
// game scenes.
#include <gtest/gtest.h>

#include <string>

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/scroll_view.h"
#include "host/npp_details.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

using testing::Shown;
using testing::Text;

// The dialog and the policy reader are separate views under the gate, so each one's visibility is
// checked on its own path.
constexpr const char* kDialog = "/PrivacyGate/View";
constexpr const char* kDetails = "/PrivacyGate/Details/View";

// With this option the tests play the host's part and deliver each callback themselves through
// Host(), which lets them choose its text and its moment.
testing::HarnessOptions ManualHost() {
  testing::HarnessOptions options;
  options.manualHost = true;
  return options;
}

std::string ActiveScene(testing::GameHarness& game) { return game.Runtime().Scenes().ActiveScene().name; }

// With no callSHowPP delivered, two frames are enough to leave the first scene. Nothing is stored,
// because passing the gate unasked is not an agreement.
TEST(PrivacyGate, OpensTheStartSceneAtOnceWhenTheHostAsksNothing) {
  testing::GameHarness game(ManualHost());
  game.Boot();
  game.Frames(2);
  EXPECT_EQ(ActiveScene(game), "StartScene");
  EXPECT_FALSE(game.Store().HasKey("Agree to the privacy policy"));
}

// Two games run one after the other on the same data directory, so the second can know of the
// agreement only from what the first one saved.
TEST(PrivacyGate, AgreeingIsStoredAndLaterAsksGoStraightToTheGame) {
  testing::HarnessOptions options = ManualHost();
  options.dataDir = ::testing::TempDir() + "/privacy_gate_agree";
  // The directory has a fixed name. An agreement left there by an earlier run would let the first
  // game skip the dialog and fail the test.
  std::filesystem::remove_all(*options.dataDir);
  {
    // The enclosing block destroys the first game before the second is built, because only one
    // runtime may exist at a time.
    testing::GameHarness first(options);
    first.Boot();
    first.Host("callSHowPP", "show");
    // A full second is far longer than the two frames an open gate needs, so still being in
    // FirstScene shows that the gate is really holding.
    first.Wait(1);
    EXPECT_EQ(ActiveScene(first), "FirstScene");  // the dialog waits for the player
    ASSERT_TRUE(Shown(first, kDialog));
    // A click that goes through yields no value; anything else stops the test here.
    ASSERT_EQ(first.Click("/PrivacyGate/View/Card/agreeBtn"), std::nullopt);
    first.Frames(2);
    EXPECT_EQ(first.Store().GetString("Agree to the privacy policy"), "Agreed");
    EXPECT_EQ(ActiveScene(first), "StartScene");
  }
  testing::GameHarness later(options);
  later.Boot();
  later.Host("callSHowPP", "show");
  // No click is made this time. The same ask that held the first game for a second passes within
  // two frames.
  later.Frames(2);
  EXPECT_EQ(ActiveScene(later), "StartScene");
  EXPECT_EQ(later.Store().GetString("Agree to the privacy policy"), "Agreed");
}

TEST(PrivacyGate, TheDialogsButtonsAskTheHost) {
  struct Case {
    const char* button;
    const char* command;
  };
  for (const Case& c : {Case{"exitBtn", "ADShowQuit"}, Case{"policyBtn", "YinSiZhengCe"}}) {
    SCOPED_TRACE(c.button);
    // A new game per button keeps the count of 1 and the missing key attributable to that button
    // alone.
    testing::GameHarness game(ManualHost());
    game.Boot();
    // An empty text brings up the dialog just as "show" does; the clicks below depend on the card
    // being there.
    game.Host("callSHowPP", "");
    game.Wait(0.5);
    ASSERT_EQ(game.Click(std::string("/PrivacyGate/View/Card/") + c.button), std::nullopt);
    EXPECT_EQ(game.SentCount(c.command, ""), 1u);
    EXPECT_FALSE(game.Store().HasKey("Agree to the privacy policy"));
  }
}

// "jump" reaches StartScene within two frames and without a click, while "show" with no stored
// agreement is still waiting after a second.
TEST(PrivacyGate, JumpOpensTheGameWithoutTheDialog) {
  testing::GameHarness game(ManualHost());
  game.Boot();
  game.Host("callSHowPP", "jump");
  game.Frames(2);
  EXPECT_EQ(ActiveScene(game), "StartScene");
}

// By the time the menu is open the gate is gone with its scene. A late "jump" must then leave the
// player in MenuScene rather than load the start scene again.
TEST(PrivacyGate, APolicyAskWhereNoGateIsIsAnErrorLine) {
  testing::GameHarness game;
  game.BootToMenu();
  game.Host("callSHowPP", "jump");
  game.Frames(1);
  EXPECT_TRUE(game.Logged("callSHowPP 'jump' ignored: no NPrivacyPolicy in the scene"));
  EXPECT_EQ(ActiveScene(game), "MenuScene");
}

// The policy text comes from the host; "-1" keeps what was shown last (nothing, at first).
TEST(PrivacyDetails, ShowsTheHostsTextFromTheTopAndKeepsItOnMinusOne) {
  testing::GameHarness game(ManualHost());
  game.Boot();
  game.Host("callSHowPP", "");
  game.Wait(0.5);
  // The component sits on the parent of the view, so it can be fetched while the view itself is
  // still hidden.
  auto* details = game.Find("/PrivacyGate/Details")->GetComponent<NPPDetails>();
  ASSERT_NE(details, nullptr);

  // Opening the reader only sends the request; the view is checked after callYSVal has answered. A
  // policy request takes one answer, so every answer below is preceded by a new click or show().
  ASSERT_EQ(game.Click("/PrivacyGate/View/Card/detailsBtn"), std::nullopt);
  EXPECT_EQ(game.SentCount("YinSiZhengCeVal", ""), 1u);
  game.Host("callYSVal", "-1");
  game.Frames(1);
  EXPECT_TRUE(Shown(game, kDetails));
  EXPECT_EQ(details->contetText->text, "");

  // The view is moved to the bottom, 0, so that the 1 expected after the next text proves a reset
  // to the top and not an untouched start position.
  details->scrollView->SetVerticalNormalizedPosition(0);
  details->hide();
  EXPECT_FALSE(Shown(game, kDetails));
  details->show();
  game.Host("callYSVal", "Policy, first edition");
  game.Frames(1);
  EXPECT_EQ(details->contetText->text, "Policy, first edition");
  EXPECT_FLOAT_EQ(details->scrollView->VerticalNormalizedPosition(), 1);

  ASSERT_EQ(game.Click("/PrivacyGate/Details/View/Card/okBtn"), std::nullopt);
  EXPECT_FALSE(Shown(game, kDetails));
  details->show();
  // The first "-1" had no earlier text to keep and showed an empty view. This one follows a real
  // text, which must come back unchanged.
  game.Host("callYSVal", "-1");
  game.Frames(1);
  EXPECT_TRUE(Shown(game, kDetails));
  EXPECT_EQ(details->contetText->text, "Policy, first edition");
}

// --- operations ---------------------------------------------------------------------

class Operations : public ::testing::Test {
 protected:
  // Two stored values are set before the boot, and the events of the boot are dropped afterwards
  // so that the checks see only what the operation under test caused.
  void SetUp() override {
    testing::HarnessOptions options = ManualHost();
    options.store = {{"FirstTestValue", 1}, {"DrevanPackGetState", 1}};
    game.reset();  // a table case starts over: one runtime at a time
    // Without the reset above, the new harness would be constructed while the old one was still
    // alive, since an assignment destroys the old object last.
    game = std::make_unique<testing::GameHarness>(options);
    ASSERT_TRUE(game->BootToMenuAnsweringPictures());
    game->ClearEvents();
  }

  // The host's call is handled during a frame and not inside Host(), so frames must pass before
  // the effects can be checked.
  void Operate(const std::string& type) {
    game->Host("callAcceptOperate", type);
    game->Frames(2);
  }

  // Templates share the name of their copies and are told apart by being inactive. Destruction is
  // deferred, so a copy that is already on its way out must be skipped as well. With two offers
  // open, RP counts 2 although three children carry that name.
  int Copies(const std::string& name) {
    fw::GameObject* root = game->Find("/MenuScene/OperateRoot");
    int n = 0;
    for (const auto& child : root->Children())
      if (child->Name() == name && child->ActiveSelf() && !child->IsDestroyPending()) ++n;
    return n;
  }

  std::unique_ptr<testing::GameHarness> game;
};

TEST_F(Operations, EachNameOpensItsOfferAndOtherSpellingsNothing) {
  struct Case {
    const char* type;
    const char* handled;  // the log line of a handled operation, or null
    const char* panel;
    const char* copy;
  };
  for (const Case& c : {Case{"Random props", "随机道具事件处理", "FDPanel", "RP"},
                        Case{"Lucky bag rain", "福袋雨事件处理", "FDYPanel", "LBR"},
                        Case{"lucky bag rain", nullptr, nullptr, nullptr},
                        Case{"RANDOM PROPS", nullptr, nullptr, nullptr}, Case{"", nullptr, nullptr, nullptr}}) {
    SCOPED_TRACE(c.type);
    // The framework has already run SetUp once for the test; calling it again gives each row a new
    // game without the previous row's offer in it.
    SetUp();
    Operate(c.type);
    // Receipt is logged for unknown types too. Only the second line, the one in handled, tells
    // that a type was recognised.
    EXPECT_TRUE(game->Logged(std::string("接收到类型") + c.type + ",请求显示"));
    if (c.handled) {
      EXPECT_TRUE(game->Logged(c.handled));
      EXPECT_EQ(Copies(c.copy), 1);
      EXPECT_TRUE(Shown(*game, c.panel));
    } else {
      EXPECT_FALSE(game->Logged("随机道具事件处理"));
      EXPECT_FALSE(game->Logged("福袋雨事件处理"));
      // A null panel is stricter than a hidden one: the unknown type must not even have created
      // it.
      EXPECT_EQ(UIManager::Instance().FindPanel("FDPanel"), nullptr);
      EXPECT_EQ(UIManager::Instance().FindPanel("FDYPanel"), nullptr);
    }
    EXPECT_FALSE(game->LoggedError());
  }
}

// A repeated operation adds a copy instead of reusing the one on screen, but both share the single
// FDPanel, so one click on its close button has to remove them together.
TEST_F(Operations, TwoRandomPropsMakeTwoOffersAndClosingTakesBoth) {
  Operate("Random props");
  Operate("Random props");
  EXPECT_EQ(Copies("RP"), 2);
  // The templates stay, inactive.
  EXPECT_NE(game->Find("/MenuScene/OperateRoot")->GetChild(1), nullptr);
  game->Wait(5.5);  // the close button comes
  ASSERT_EQ(game->Click("FDPanel/closeBtn"), std::nullopt);
  // One frame lets the deferred destruction finish; ChildCount below counts real children and
  // would otherwise still include the closed copies.
  game->Frames(1);
  EXPECT_EQ(Copies("RP"), 0);
  EXPECT_EQ(game->Find("/MenuScene/OperateRoot")->ChildCount(), 2u);  // LBR and RP templates
}

// An operation that arrives in a scene without its receiver is refused with an error line, and no
// panel is created.
TEST(OperationsWithoutReceiver, AreAnErrorLine) {
  testing::GameHarness game(ManualHost());
  game.Boot();
  game.Frames(3);  // the start scene has no receiver of operations
  game.Host("callAcceptOperate", "Random props");
  game.Frames(1);
  EXPECT_TRUE(game.Logged("callAcceptOperate 'Random props' ignored: no NOperateFunction in the scene"));
  EXPECT_EQ(UIManager::Instance().FindPanel("FDPanel"), nullptr);
}

}  // namespace
}  // namespace fareway
