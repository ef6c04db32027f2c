// The settings dialog and the small dialogs: the sound switch, what the channel
// configuration offers, quitting and logging out through the host, and the reward
// notice with its single follow-up.
#include <gtest/gtest.h>

#include <string>

#include "core/ui_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/scene/resources.h"
#include "engine/ui/sprite.h"
#include "ui/menus/msg_panel.h"
#include "ui/menus/sidebar_panel.h"
#include "ui/menus/tips_panel.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

using testing::Shown;
using testing::Text;

// Builds a returning player's options: the claimed pack keeps its offer from covering the hub's
// buttons. `channel` is the configuration as raw JSON text, and an empty string stands for no
// configuration.
testing::HarnessOptions WithChannel(const std::string& channel, const std::string& language = "en-US") {
  testing::HarnessOptions options{.language = language, .store = {{"DrevanPackGetState", 1}}};
  options.hostConfig.channel = channel;
  return options;
}

// The hub with the settings dialog open and its channel answer in.
void OpenSettings(testing::GameHarness& game) {
  game.BootToMenu();
  // Clearing after the boot makes the callers' counts begin with the click that opens the dialog.
  game.ClearEvents();
  ASSERT_EQ(game.Click("MainPanel/settingBtn"), std::nullopt);
  game.Wait(0.4);
}

TEST(MenusSettingsTest, TheSwitchMutesAndUnmutesEverything) {
  testing::GameHarness game{WithChannel("")};
  OpenSettings(game);
  EXPECT_EQ(game.SentCount("TestADShowNative", "103"), 1u);
  // The controls are named for what a press does, so the "close" button on show means that the
  // sound is on, and the "open" button means that it is muted.
  EXPECT_TRUE(Shown(game, "SettingPanel/musicCloseBtn")) << "sound is on at launch";
  EXPECT_FALSE(Shown(game, "SettingPanel/musicOpenBtn"));
  EXPECT_TRUE(Shown(game, "SettingPanel/soundCloseBtn"));
  EXPECT_FALSE(Shown(game, "SettingPanel/soundOpenBtn"));

  // Only the music control is pressed, yet both stored values must change, since one switch
  // governs music and sound together. The fallback of -1 in the reads below tells a value that was
  // never stored from a stored 0.
  ASSERT_EQ(game.Click("SettingPanel/musicCloseBtn"), std::nullopt);
  auto& audio = game.Runtime().Get<fw::AudioSystem>();
  EXPECT_EQ(audio.ListenerVolume(), 0.0f);
  EXPECT_EQ(game.Store().GetFloat("GameMusicValue", -1), 0.0f);
  EXPECT_EQ(game.Store().GetFloat("GameSoundValue", -1), 0.0f);
  EXPECT_TRUE(Shown(game, "SettingPanel/musicOpenBtn"));
  EXPECT_FALSE(Shown(game, "SettingPanel/musicCloseBtn"));

  ASSERT_EQ(game.Click("SettingPanel/musicOpenBtn"), std::nullopt);
  EXPECT_EQ(audio.ListenerVolume(), 1.0f);
  EXPECT_EQ(game.Store().GetFloat("GameMusicValue", -1), 1.0f);
  EXPECT_EQ(game.Store().GetFloat("GameSoundValue", -1), 1.0f);
  EXPECT_TRUE(Shown(game, "SettingPanel/musicCloseBtn"));
  EXPECT_FALSE(Shown(game, "SettingPanel/musicOpenBtn"));
}

TEST(MenusSettingsTest, OpenedWhileMutedItShowsTheOffControls) {
  testing::GameHarness game{WithChannel("")};
  OpenSettings(game);
  ASSERT_EQ(game.Click("SettingPanel/musicCloseBtn"), std::nullopt);
  ASSERT_EQ(game.Click("SettingPanel/closeBtn"), std::nullopt);
  EXPECT_EQ(game.SentCount("ADShowNative", "106"), 1u) << "the hide's home placement";
  // The hide has to run out before the dialog is opened again, so that the second opening sets up
  // its controls afresh from the muted state.
  game.Wait(0.6);
  ASSERT_EQ(game.Click("MainPanel/settingBtn"), std::nullopt);
  // There is no wait after the click: the controls must already be right when the dialog appears.
  EXPECT_TRUE(Shown(game, "SettingPanel/musicOpenBtn"));
  EXPECT_TRUE(Shown(game, "SettingPanel/soundOpenBtn"));
  EXPECT_FALSE(Shown(game, "SettingPanel/soundCloseBtn"));
}

// `channel` is the bare channel name, which the test wraps into JSON and the suite also uses as
// the test's name.
struct SoundControlsCase {
  const char* channel;
  bool shown;
};

class MenusSettingsChannelTest : public ::testing::TestWithParam<SoundControlsCase> {};

TEST_P(MenusSettingsChannelTest, OppoChannelsHaveNoSoundControls) {
  // For "oppo" this gives {"channelName": "oppo"}.
  testing::GameHarness game{WithChannel(std::string(R"({"channelName": ")") + GetParam().channel + "\"}")};
  OpenSettings(game);
  for (const char* control : {"musicOpenBtn", "musicCloseBtn", "soundOpenBtn", "soundCloseBtn"}) {
    // Where the controls exist, only one of each on/off pair shows, so the check of all four
    // applies just to the channels without them. The line after the loop covers the other case.
    if (GetParam().shown) continue;
    EXPECT_FALSE(Shown(game, std::string("SettingPanel/") + control)) << control;
  }
  EXPECT_EQ(Shown(game, "SettingPanel/musicCloseBtn"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Channels, MenusSettingsChannelTest,
                         ::testing::Values(SoundControlsCase{"oppo", false}, SoundControlsCase{"oppo_rpk", false},
                                           SoundControlsCase{"oppo_o_rpk", false}, SoundControlsCase{"vivo", true}),
                         [](const auto& info) { return std::string(info.param.channel); });

// One channel configuration and language with what the dialog should show. `mail` is the whole
// expected line, label included, and is compared only when `mailShown` is set.
struct MailCase {
  const char* name;
  const char* language;
  const char* channel;
  bool mailShown;
  const char* mail;
  bool logoutShown;
};

class MenusSettingsMailTest : public ::testing::TestWithParam<MailCase> {};

TEST_P(MenusSettingsMailTest, TheMailLineAndLogoutFollowTheChannel) {
  const MailCase& c = GetParam();
  testing::GameHarness game{WithChannel(c.channel, c.language)};
  OpenSettings(game);
  EXPECT_EQ(Shown(game, "SettingPanel/email"), c.mailShown);
  if (c.mailShown) {
    EXPECT_EQ(Text(game, "SettingPanel/email"), c.mail);
  }
  EXPECT_EQ(Shown(game, "SettingPanel/logoutBtn"), c.logoutShown);
}

// The label in front of the address follows the language, while the address and the visibility
// follow the configuration. The last two cases show that logout does not bring the mail line with
// it and that an empty configuration offers neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenusSettingsMailTest,
    ::testing::Values(MailCase{"English", "en-US", R"({"showMail": true, "mail": "help@example.com"})", true,
                               "Email:help@example.com", false},
                      MailCase{"Chinese", "zh-CN", R"({"showMail": true, "mail": "help@example.com"})", true,
                               "客服邮箱:help@example.com", false},
                      MailCase{"LogoutOnly", "en-US", R"({"showLogout": true})", false, "", true},
                      MailCase{"Nothing", "en-US", "", false, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenusExitTest, WithoutTheChannelsDialogExitQuitsAtOnce) {
  testing::GameHarness game{WithChannel(R"({"showExit": false})")};
  OpenSettings(game);
  game.ClearEvents();
  ASSERT_EQ(game.Click("SettingPanel/exitBtn"), std::nullopt);
  // The dialog cannot know whether to ask until the channel has answered, so the quit comes a
  // little after the click.
  game.Frames(2);  // the channel answer
  EXPECT_EQ(game.SentCount("ADShowQuit", ""), 1u);
  // This placement goes out when the question is shown, as the next test expects, so none may be
  // sent here.
  EXPECT_EQ(game.SentCount("ADShowNative", "101"), 0u);
  EXPECT_TRUE(game.Runtime().QuitRequested());
  // The object may be gone already or still be there but inactive; either one means that the
  // player sees no question.
  const fw::GameObject* exit = game.Find("ExitPanel");
  EXPECT_TRUE(exit == nullptr || !exit->ActiveSelf()) << "the dialog is never shown";
  game.Wait(0.6);
  EXPECT_EQ(UIManager::Instance().FindPanel("ExitPanel"), nullptr);
}

TEST(MenusExitTest, WithTheChannelsDialogItAsksFirst) {
  testing::GameHarness game{WithChannel(R"({"showExit": true})")};
  OpenSettings(game);
  // Drops what opening the settings sent, so that the counts below belong to the exit question.
  game.ClearEvents();
  ASSERT_EQ(game.Click("SettingPanel/exitBtn"), std::nullopt);
  game.Wait(0.4);
  EXPECT_TRUE(Shown(game, "ExitPanel/yesBtn"));
  EXPECT_EQ(game.SentCount("ADShowNative", "101"), 1u);
  EXPECT_EQ(game.SentCount("ADShowQuit", ""), 0u);
  // Click returns nothing on success and a reason when it refuses, so a value here means that the
  // question covers the settings.
  EXPECT_TRUE(game.Click("SettingPanel/closeBtn").has_value()) << "the settings lie beneath the question";

  ASSERT_EQ(game.Click("ExitPanel/noBtn"), std::nullopt);
  game.Wait(0.6);
  EXPECT_EQ(UIManager::Instance().FindPanel("ExitPanel"), nullptr);
  EXPECT_EQ(game.SentCount("ADShowQuit", ""), 0u);

  // Asking again after a "no" shows that the refusal left the settings usable and the question
  // able to return.
  ASSERT_EQ(game.Click("SettingPanel/exitBtn"), std::nullopt);
  game.Wait(0.4);
  ASSERT_EQ(game.Click("ExitPanel/yesBtn"), std::nullopt);
  EXPECT_EQ(game.SentCount("ADShowQuit", ""), 1u);
}

TEST(MenusLogoutTest, YesAsksTheHostAndTheDialogStays) {
  testing::GameHarness game{WithChannel(R"({"showLogout": true})")};
  OpenSettings(game);
  ASSERT_EQ(game.Click("SettingPanel/logoutBtn"), std::nullopt);
  game.Wait(0.4);
  EXPECT_EQ(game.SentCount("ADShowNative", "101"), 1u);
  ASSERT_EQ(game.Click("LogoutPanel/yesBtn"), std::nullopt);
  EXPECT_EQ(game.SentCount("onLogout", ""), 1u);
  // Long enough for a hide to finish, as in the other tests, so a dialog that had begun to close
  // on "yes" would be gone by the next line.
  game.Wait(0.6);
  EXPECT_TRUE(Shown(game, "LogoutPanel/yesBtn"));
  ASSERT_EQ(game.Click("LogoutPanel/noBtn"), std::nullopt);
  game.Wait(0.6);
  EXPECT_EQ(UIManager::Instance().FindPanel("LogoutPanel"), nullptr);
  // The hide's placement was sent once in the whole test, by "no"; a hide started by "yes" would
  // have made it two.
  EXPECT_EQ(game.SentCount("ADShowNative", "106"), 1u);
}

TEST(MenusMessageTest, TheCallerWritesTheMessageAndOkCloses) {
  testing::GameHarness game{WithChannel("")};
  game.BootToMenu();
  UIManager& ui = UIManager::Instance();
  ui.ShowPanel<MsgPanel>();
  // The message is written straight after the panel is shown and read back 0.4 s later, so the
  // opening must not overwrite what the caller set.
  ui.GetPanel<MsgPanel>()->message->SetText("Bought!");
  EXPECT_EQ(game.SentCount("ADShowNative", "108"), 1u);
  game.Wait(0.4);
  EXPECT_EQ(Text(game, "MsgPanel/message"), "Bought!");
  ASSERT_EQ(game.Click("MsgPanel/okBtm"), std::nullopt);
  game.Wait(0.6);
  EXPECT_EQ(ui.FindPanel("MsgPanel"), nullptr);
}

TEST(MenusSidebarTest, OkOpensTheSideCardThenCloses) {
  testing::GameHarness game{WithChannel("")};
  game.BootToMenu();
  UIManager::Instance().ShowPanel<SidebarPanel>();
  EXPECT_EQ(game.SentCount("ADShowNative", "108"), 1u);
  game.Wait(0.4);
  // Marks the end of the events from booting and opening, so that the order below holds only what
  // the click caused.
  const size_t from = game.Events().size();
  ASSERT_EQ(game.Click("SidebarPanel/okBtm"), std::nullopt);
  EXPECT_EQ(game.SentCount("onShowSideCardView", ""), 1u);
  // The side card, the sound, then the hide.
  std::vector<std::string> order;
  for (size_t i = from; i < game.Events().size(); ++i) {
    const auto& e = game.Events()[i];
    if (e["ev"] == "send" && e["name"] == "onShowSideCardView") order.push_back("card");
    if (e["ev"] == "sound") order.push_back("sound");
    if (e["ev"] == "panel" && e["op"] == "hide") order.push_back("hide");
  }
  // Comparing the whole list checks the order and also rules out a second card, sound or hide.
  EXPECT_EQ(order, (std::vector<std::string>{"card", "sound", "hide"}));
}

class MenusTipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.BootToMenu();
    ui.ShowPanel<TipsPanel>();
    tips = ui.GetPanel<TipsPanel>();
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use `tips`
    // without checking it.
    ASSERT_NE(tips, nullptr);
    game.Wait(0.4);
  }

  // Members are built in the order they are declared, so the harness exists before the UIManager
  // is asked for, and it is destroyed after the reference and the pointer.
  testing::GameHarness game{WithChannel("")};
  UIManager& ui = UIManager::Instance();
  TipsPanel* tips = nullptr;
};

TEST_F(MenusTipsTest, TheTypeChoosesTheIcon) {
  const auto coin = fw::LoadResource<fw::Sprite>("Textures/UI/Coin");
  const auto energy = fw::LoadResource<fw::Sprite>("Textures/UI/Energy");
  struct Case {
    int type, count;
    std::shared_ptr<const fw::Sprite> icon;
  };
  // Type 2 takes the energy icon, types 1 and 3 the coin. Starting with energy means that the coin
  // case has to replace an icon and its size, and cannot pass on what the previous case left.
  for (const Case& c : {Case{2, 5, energy}, Case{1, 100, coin}, Case{3, 7, coin}}) {
    // A reward without a follow-up passes nullptr as its callback.
    tips->UpdateContext(c.type, c.count, nullptr);
    EXPECT_EQ(tips->countText->text, std::to_string(c.count)) << "type " << c.type;
    EXPECT_EQ(tips->image->sprite, c.icon) << "type " << c.type;
    EXPECT_EQ(tips->image->GetRectTransform()->SizeDelta(), c.icon->Size()) << "the icon's own size";
  }
}

TEST_F(MenusTipsTest, ANamedRewardKeepsTheFollowUpUnlessGivenOne) {
  int first = 0, second = 0;
  const auto pack = fw::LoadResource<fw::Sprite>("Textures/UI/Pack");
  tips->UpdateContext(1, 100, [&] { ++first; });
  // This form shows a name and a given picture in place of a count and the icon chosen by type. It
  // passes no callback, unlike the call after it, which swaps in the second one; pressing the
  // button must then run that one alone.
  tips->UpdateContext("新手礼包", pack);
  EXPECT_EQ(tips->countText->text, "新手礼包");
  EXPECT_EQ(tips->image->sprite, pack);
  tips->UpdateContext("新手礼包", pack, [&] { ++second; });  // replaces the first follow-up
  ASSERT_EQ(game.Click("TipsPanel/getBtn"), std::nullopt);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(MenusTipsTest, TheFollowUpRunsOnceEvenWhenPressedDuringTheHide) {
  int runs = 0;
  tips->UpdateContext(1, 2000, [&] { ++runs; });
  ASSERT_EQ(game.Click("TipsPanel/getBtn"), std::nullopt);
  EXPECT_EQ(runs, 1);
  // Stops partway through the hide, when the panel has left neither the manager nor memory, so
  // `tips` can still be used.
  game.Wait(0.1);
  ASSERT_NE(ui.FindPanel("TipsPanel"), nullptr) << "still hiding";
  // Invoking the handler directly skips the checks that Click makes before pressing, so only the
  // panel's own handling keeps the reward from being given twice.
  tips->getBtn->onClick.Invoke();  // a second press while it slides away
  game.Wait(0.6);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ui.FindPanel("TipsPanel"), nullptr);
}

}  // namespace
}  // namespace fareway
