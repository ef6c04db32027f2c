// The ad widgets that lay themselves out: the menu's channel-driven controls, the
// safe-area inset and the swinging ad button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "core/language_manager.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "host/ad_btn_anime.h"
#include "host/ad_show_view.h"
#include "host/adapt_screen.h"
#include "support/host_fixture.h"

namespace fareway {
namespace {

using fw::HostCommand;

// Builds small widget trees under one canvas, runs a frame so that the widgets start and ask for
// the channel's settings, answers as the host would, and reads back what is shown, the texts and
// the offsets. The swinging button needs no answer and is followed over time instead. The canvas
// and the receiver come from the shared fixture's SetUp, so they exist before any panel is added.
fw::GameObject* UiObject(const std::string& name, fw::GameObject* parent) {
  fw::GameObject* go = fw::GameObject::Create(name, parent);
  go->AddComponent<fw::RectTransform>();
  return go;
}

// Clears the host last, so a test that compares the whole command list sees only what its widgets
// sent.
class AdWidgetTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    receiver = CreateReceiver();
    canvas = fw::GameObject::Create("Canvas");
    canvas->AddComponent<fw::RectTransform>();
    canvas->AddComponent<fw::Canvas>();
    host->Clear();
  }
  void Frame() { runtime.Step(1.0 / 60); }

  ClientIdeMessage* receiver = nullptr;
  fw::GameObject* canvas = nullptr;
};

class AdShowViewTest : public AdWidgetTest {
 protected:
  void SetUp() override {
    // The base goes first: it creates the canvas that the menu is parented to and the receiver
    // that will pass on the answer.
    AdWidgetTest::SetUp();
    fw::GameObject* menu = UiObject("Menu", canvas);
    policy = UiObject("Policy", menu)->AddComponent<fw::Button>();
    more = UiObject("More", menu)->AddComponent<fw::Button>();
    logout = UiObject("Logout", menu)->AddComponent<fw::Button>();
    email = UiObject("Email", menu)->AddComponent<fw::Text>();
    view = menu->AddComponent<AdShowView>();
    // The view has no controls of its own to fall back on here; they are set before the first
    // frame, in which it starts and asks.
    view->policyButton = policy;
    view->moreButton = more;
    view->resButton = logout;
    view->emailText = email;
  }
  fw::Button* policy = nullptr;
  fw::Button* more = nullptr;
  fw::Button* logout = nullptr;
  fw::Text* email = nullptr;
  AdShowView* view = nullptr;
};

TEST_F(AdShowViewTest, EachControlFollowsItsSwitch) {
  LanguageManager::mLanguage() = Language::English;
  Frame();
  // One request serves all four controls.
  EXPECT_EQ(host->commands, (std::vector<HostCommand>{{"onChannelInfo", ""}}));
  HostCalls("callChannel", R"({"ysclBtn": true, "moreGames": false, "showLogout": true, "showMail": false,
                               "mail": "help@example.com"})");
  EXPECT_TRUE(policy->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(more->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(logout->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(email->GetGameObject()->ActiveSelf());
  // The address is written even though showMail is false and the text stays hidden.
  EXPECT_EQ(email->text, "Email:help@example.com");
}

TEST_F(AdShowViewTest, TheMailLabelIsChineseForAChinesePlayerAndTheButtonsAskTheHost) {
  // Set before the view starts, so the label is Chinese whenever the view reads the language.
  LanguageManager::mLanguage() = Language::Chinese;
  Frame();
  HostCalls("callChannel", R"({"showMail": true, "mail": "kf@example.com"})");
  EXPECT_TRUE(email->GetGameObject()->ActiveSelf());
  EXPECT_EQ(email->text, "客服邮箱:kf@example.com");

  host->Clear();
  // The handlers are called directly; the fixture doesn't wire the buttons to them.
  view->OnClickPolicyButton();
  view->OnClickMoreButton();
  EXPECT_EQ(host->commands, (std::vector<HostCommand>{{"YinSiZhengCe", ""}, {"ADShowMoreExciting", ""}}));
}

struct InsetCase {
  bool portrait;
  int safeSize;
  fw::Vector2 offsetMin, offsetMax;
  int used;  // the size within 0 and half the 1280 x 720 screen
};

TEST_F(AdWidgetTest, TheSafeAreaInsetsTheSidesInLandscapeAndTheTopInPortrait) {
  // A size beyond half the screen is cut to that half: 1280 / 2 = 640 across in landscape, 720 / 2
  // = 360 down in portrait. A negative size becomes 0. The two extreme integers also show that the
  // limiting copes with the whole range.
  const std::vector<InsetCase> cases = {
      {false, 40, {40, 0}, {-40, 0}, 40},
      {false, 0, {0, 0}, {0, 0}, 0},
      {true, 40, {0, 0}, {0, 40}, 40},
      {false, INT32_MAX, {640, 0}, {-640, 0}, 640},
      {true, INT32_MAX, {0, 0}, {0, 360}, 360},
      {false, INT32_MIN, {0, 0}, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.portrait ? "portrait " : "landscape ") << c.safeSize);
    fw::GameObject* panel = UiObject("Panel", canvas);
    auto* frame = UiObject("Frame", panel)->GetComponent<fw::RectTransform>();
    // With the anchors in the parent's corners, the offsets are plain distances from its edges.
    frame->SetAnchorMin({0, 0});
    frame->SetAnchorMax({1, 1});
    // Offsets of 5 to begin with, so that the cases expecting 0 prove the inset was written and
    // not just left alone.
    frame->SetOffsetMin({5, 5});
    frame->SetOffsetMax({-5, -5});
    auto* adapt = panel->AddComponent<AdaptScreen>();
    adapt->formTransForm = frame;
    adapt->IsPortrait = c.portrait;
    Frame();
    HostCalls("callChannel", "{\"safeSize\": " + std::to_string(c.safeSize) + "}");
    EXPECT_EQ(frame->OffsetMin(), c.offsetMin);
    EXPECT_EQ(frame->OffsetMax(), c.offsetMax);
    // Only the field for the panel's own orientation is looked at: `hight` in portrait, `width` in
    // landscape.
    EXPECT_EQ(c.portrait ? adapt->hight : adapt->width, c.used);
    // A size used as given logs nothing; one that had to be limited logs exactly one error, naming
    // the panel and the size received.
    EXPECT_EQ(ErrorLines().size(), c.used == c.safeSize ? 0u : 1u);
    if (c.used != c.safeSize) {
      EXPECT_TRUE(log->ContainsPart(fmt::format("AdaptScreen on 'Panel': the safe-area size {} is outside", c.safeSize)));
    }
    // The error count starts from zero for each case, and the old panel has to be gone before the
    // next answer is sent.
    log->Clear();
    fw::Destroy(panel);
    Frame();
  }
}

TEST_F(AdWidgetTest, AnInsetWithoutItsPanelIsAnError) {
  UiObject("Panel", canvas)->AddComponent<AdaptScreen>();
  Frame();
  // formTransForm was left null, so the answer must end in an error line instead of a crash.
  HostCalls("callChannel", R"({"safeSize": 40})");
  EXPECT_TRUE(log->Contains("AdaptScreen on 'Panel': formTransForm is not set; no inset applied"));
}

float ZAngle(fw::GameObject* go) {
  float z = go->GetTransform()->LocalEulerAngles().z;
  // Maps angles above 180 to negative ones, 359.5 to -0.5 for instance, so that a button resting
  // near 0 compares as near 0 from either side.
  return z > 180 ? z - 360 : z;
}

TEST_F(AdWidgetTest, TheAdButtonSwingsBackAndForthOnRealTime) {
  fw::GameObject* button = UiObject("AdButton", canvas);
  // Half a second for one direction, so a full swing to 20 degrees and back takes one second.
  button->AddComponent<AdBtnAnime>()->fadeTime = 0.5f;
  runtime.SetTimeScale(0);  // paused: still swinging
  Frame();
  runtime.RunFor(0.25);
  // At 20 degrees in half a second, one frame is about 0.67 degrees, so the tolerance of 1
  // forgives being a frame off.
  EXPECT_NEAR(ZAngle(button), 10, 1.0);  // linear: half way at half the time
  runtime.RunFor(0.25);
  EXPECT_NEAR(ZAngle(button), 20, 0.5);
  runtime.RunFor(0.5);
  EXPECT_NEAR(ZAngle(button), 0, 0.5);  // and back
  runtime.RunFor(5.25);
  // 6.25 seconds have passed in all: six full swings and a quarter, which is 10 degrees again.
  EXPECT_NEAR(ZAngle(button), 10, 1.0);  // without end

  fw::Destroy(button);
  Frame();  // destroyed at the end of this frame
  Frame();  // its swing is gone by the next
  // Destroying the button must also end its tween, or the manager would keep running it for an
  // object that is gone.
  EXPECT_EQ(runtime.Get<fw::TweenManager>().Count(), 0u);
}

}  // namespace
}  // namespace fareway
