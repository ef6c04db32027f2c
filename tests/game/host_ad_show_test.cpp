// Ad placements and the channel-driven ad widgets, as the host and the player see
// them: the commands sent, and which buttons each configuration shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/language_manager.h"
#include "engine/core/clock.h"
#include "host/ad_show.h"
#include "host/ad_show_icon.h"
#include "host/ad_show_not_btn_view.h"
#include "host/ad_show_side_bar.h"
#include "host/ad_show_turn.h"
#include "support/host_fixture.h"

namespace fareway {
namespace {

using fw::HostCommand;

// Calls AdShow directly or starts a widget, and compares the commands recorded by the test host;
// where the game waits for an answer, the test plays the host and sends one through callChannel.
// SetUp creates the receiver that takes those answers, then clears the host so that only the
// test's own commands count. A widget asks for the channel's settings when it starts, so a frame
// has to run between creating it and answering. Answers are matched to waiting requests one by
// one, in the order they were asked.
class AdShowTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    receiver = CreateReceiver();
    host->Clear();
  }
  ClientIdeMessage* receiver = nullptr;
};

// The trigger is a plain function pointer, so only functions without arguments fit. `sent` is the
// full list in order, which catches an extra command as well as a missing one.
struct PlacementCase {
  const char* method;
  void (*trigger)();
  std::vector<HostCommand> sent;
};

TEST_F(AdShowTest, EachPlacementSendsItsCommand) {
  const std::vector<PlacementCase> cases = {
      {"AdCom", AdShow::AdCom, {{"ADShowNative", "101"}}},
      {"AdPause", AdShow::AdPause, {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
      {"AdLoad", AdShow::AdLoad, {{"ADShowNative", "102"}}},
      {"AdLoadEnd", AdShow::AdLoadEnd, {{"ADShowNative", "144"}}},
      {"AdWin", AdShow::AdWin, {{"TestADShowNative", "103"}}},
      {"AdLost", AdShow::AdLost, {{"TestADShowNative", "104"}}},
      {"AdLevelChoose", AdShow::AdLevelChoose, {{"ADShowNative", "105"}}},
      {"AdHome", AdShow::AdHome, {{"ADShowNative", "106"}}},
      {"AdOther", AdShow::AdOther, {{"ADShowNative", "107"}}},
      {"AdInGame", AdShow::AdInGame, {{"ADShowNative", "108"}}},
      {"AdInGamePause", AdShow::AdInGamePause, {{"ADShowNative", "109"}}},
      {"AdStartToGame", AdShow::AdStartToGame, {{"ADShowNative", "110"}}},
      {"AdQuit", AdShow::AdQuit, {{"ADShowQuit", ""}}},
      {"AdLogout", AdShow::AdLogout, {{"onLogout", ""}}},
      {"AdYscl", AdShow::AdYscl, {{"YinSiZhengCe", ""}}},
      {"AdMore", AdShow::AdMore, {{"ADShowMoreExciting", ""}}},
      {"AdSideBar", AdShow::AdSideBar, {{"onShowSideCardView", ""}}},
      {"AdVibShort", AdShow::AdVibShort, {{"onVibrateShort", ""}}},
      {"AdVibLong", AdShow::AdVibLong, {{"onVibrateLong", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The whole list is compared, so commands left from the previous case would fail this one.
    host->Clear();
    c.trigger();
    EXPECT_EQ(host->commands, c.sent);
  }
}

TEST_F(AdShowTest, AlertsAndTranslationsFollowTheLanguage) {
  // The language is shared state reached by reference, and AdShow looks at it on each call, so
  // changing it between two calls changes the second.
  LanguageManager::mLanguage() = Language::English;
  AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
  EXPECT_EQ(AdShow::AdFanYi("金币", "Coins"), "Coins");
  LanguageManager::mLanguage() = Language::Chinese;
  AdShow::AdAlert("领取金币失败!", "Failed to collect coins!");
  EXPECT_EQ(AdShow::AdFanYi("金币", "Coins"), "金币");
  // The language picks one of the two texts given, the first argument for Chinese and the second
  // for English.
  EXPECT_EQ(host->commands, (std::vector<HostCommand>{{"ADShowAlert", "Failed to collect coins!"},
                                                      {"ADShowAlert", "领取金币失败!"}}));
}

TEST_F(AdShowTest, QuitFromRunsTheExitDialogOnlyWhenTheChannelShowsIt) {
  std::vector<std::string> ran;
  // Three requests are waiting before the first answer arrives. The answers then go to them in
  // turn: true runs the first one's dialog, false the second one's quit, and the last true meets
  // empty callbacks and runs nothing.
  AdShow::AdQuitFrom([&] { ran.push_back("dialog"); }, [&] { ran.push_back("quit"); });
  AdShow::AdQuitFrom([&] { ran.push_back("dialog"); }, [&] { ran.push_back("quit"); });
  AdShow::AdQuitFrom(nullptr, nullptr);  // either may be absent
  EXPECT_EQ(host->Count("onChannelInfo"), 3u);
  HostCalls("callChannel", R"({"showExit": true})");
  HostCalls("callChannel", R"({"showExit": false})");
  HostCalls("callChannel", R"({"showExit": true})");
  EXPECT_EQ(ran, (std::vector<std::string>{"dialog", "quit"}));
}

TEST_F(AdShowTest, IsOppoLogsTheChannelAndRunsOnlyOnOppo) {
  int ran = 0;
  AdShow::AdIsOppo([&] { ++ran; });
  AdShow::AdIsOppo([&] { ++ran; });
  // The name must match exactly: this one begins with oppo, is logged, and still doesn't run the
  // action. Only the second answer does, hence a count of 1.
  HostCalls("callChannel", R"({"channelName": "oppo_rpk"})");
  HostCalls("callChannel", R"({"channelName": "oppo"})");
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(log->Contains("oppo_rpk"));
  EXPECT_TRUE(log->Contains("oppo"));
}

TEST_F(AdShowTest, DayDiffCountsCalendarDays) {
  using fw::MakeDateTime;
  // Two minutes apart but across midnight, so one day; the next pair is almost 24 hours apart
  // within one date, so none.
  EXPECT_EQ(AdShow::AdDayDiff(MakeDateTime(2026, 3, 1, 23, 59), MakeDateTime(2026, 3, 2, 0, 1)), 1);
  // The log line puts the second date first, in the order of the subtraction.
  EXPECT_TRUE(log->Contains("2026-03-02 00:01:00-2026-03-01 23:59:00=1"));
  EXPECT_EQ(AdShow::AdDayDiff(MakeDateTime(2026, 3, 1, 0, 0), MakeDateTime(2026, 3, 1, 23, 59, 59)), 0);
  // The result is negative when the second date is the earlier one: from 2 March back to 28
  // February is two days in 2026, which has no 29 February.
  EXPECT_EQ(AdShow::AdDayDiff(MakeDateTime(2026, 3, 2, 0, 1), MakeDateTime(2026, 2, 28, 23, 0)), -2);
  EXPECT_EQ(AdShow::AdDayDiff(MakeDateTime(2025, 12, 31, 12), MakeDateTime(2026, 1, 1, 12)), 1);
}

// A button with a channel-driven widget on it, at the scene root.
template <class Widget>
fw::GameObject* WidgetObject(const std::string& name) {
  // Adding the widget doesn't start it yet; it sends its request in the next frame.
  fw::GameObject* go = fw::GameObject::Create(name);
  go->AddComponent<Widget>();
  return go;
}

TEST_F(AdShowTest, IconsFollowTheLatestAnswerButAHiddenIconStaysHidden) {
  fw::GameObject* first = WidgetObject<AdShowIcon>("IconA");
  fw::GameObject* second = WidgetObject<AdShowIcon>("IconB");
  runtime.Step(1.0 / 60);  // both start and ask
  EXPECT_EQ(host->Count("onChannelInfo"), 2u);

  // Each icon sent its own request, yet this single answer hides both, because an answer is
  // applied to all active icons and not just to the one that asked.
  HostCalls("callChannel", R"({"showAdIcon": false})");
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());
  HostCalls("callChannel", R"({"showAdIcon": true})");  // answers the second request
  EXPECT_FALSE(first->ActiveSelf());  // inactive icons are not among those updated
  EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(AdShowTest, EveryActiveIconIsUpdatedByEachAnswer) {
  fw::GameObject* first = WidgetObject<AdShowIcon>("IconA");
  runtime.Step(1.0 / 60);
  fw::GameObject* late = WidgetObject<AdShowIcon>("IconB");
  // Switched off before any frame has run, so this icon never starts or asks, and only the first
  // icon's request is waiting.
  late->SetActive(false);
  HostCalls("callChannel", R"({"showAdIcon": true})");
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_FALSE(late->ActiveSelf());
  // The one answer has used up the one waiting callback.
  EXPECT_TRUE(receiver->ActionCh.empty());
}

TEST_F(AdShowTest, SideBarFollowsTheSideCardSwitch) {
  fw::GameObject* bar = WidgetObject<AdShowSideBar>("SideBar");
  runtime.Step(1.0 / 60);
  HostCalls("callChannel", R"({"showSideCard": false})");
  EXPECT_FALSE(bar->ActiveSelf());

  // A hidden bar is of no use for the second half, so a new one, active from its creation, takes
  // the true answer and must stay on.
  fw::GameObject* again = WidgetObject<AdShowSideBar>("SideBar2");
  runtime.Step(1.0 / 60);
  HostCalls("callChannel", R"({"showSideCard": true})");
  EXPECT_TRUE(again->ActiveSelf());
}

struct TurnCase {
  const char* channel;
  bool shown;
};

TEST_F(AdShowTest, ThePrizeWheelEntryIsHiddenOnOppoChannels) {
  // The three oppo names are hidden, each with its own suffix or none; other names show the wheel,
  // and so does the literal text Null.
  const std::vector<TurnCase> cases = {
      {"oppo", false}, {"oppo_rpk", false}, {"oppo_o_rpk", false}, {"vivo", true}, {"Null", true}, {"huawei", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    fw::GameObject* wheel = WidgetObject<AdShowTurn>(std::string("Wheel_") + c.channel);
    runtime.Step(1.0 / 60);
    HostCalls("callChannel", std::string(R"({"channelName": ")") + c.channel + "\"}");
    EXPECT_EQ(wheel->ActiveSelf(), c.shown);
    // Removed so that the next case's answer concerns only its own wheel.
    fw::Destroy(wheel);
  }
}

TEST_F(AdShowTest, AWidgetDestroyedBeforeTheAnswerIsSimplyNotUpdated) {
  fw::GameObject* icon = WidgetObject<AdShowIcon>("Icon");
  runtime.Step(1.0 / 60);
  fw::Destroy(icon);
  // Lets the destruction take effect while the request is still waiting, so the answer arrives for
  // a widget that is gone.
  runtime.Step(1.0 / 60);
  HostCalls("callChannel", R"({"showAdIcon": true})");
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(AdShowTest, TheNoButtonViewAsksForTheIconAdOnStart) {
  WidgetObject<AdShowNotBtnView>("IconView");
  // Creating the view must not send anything; the request belongs to its start, in the first
  // frame.
  EXPECT_TRUE(host->commands.empty());
  runtime.Step(1.0 / 60);
  EXPECT_EQ(host->commands, (std::vector<HostCommand>{{"showIconNavtive", "0_100"}}));
}

}  // namespace
}  // namespace fareway
