// The command channel as the host sees it: which command and parameter leave for
// each form of Control, the log line written first, and which result callbacks the
// receiver keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/client_ide.h"
#include "host/client_ide_system.h"
#include "support/host_fixture.h"

namespace fareway {
namespace {

using fw::HostCommand;

// A fresh receiver is created for each test because video, channel, policy text, path and image
// requests store their callbacks in it. The tests then check both ends of a request: what the
// recording host got, and what the receiver still holds in Action, ActionCh, ActionIMG,
// ActionString or ActionAb.
class HostCommandTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    receiver = CreateReceiver();
    // Creating the first receiver sends "onReady". Without this clear, every exact comparison of
    // host->commands below would begin with that extra entry.
    host->Clear();
  }
  ClientIdeMessage* receiver = nullptr;
};

// The call is held as a function rather than as arguments because the rows go through different
// overloads of Control.
struct FormCase {
  const char* label;
  std::function<void()> send;
  HostCommand expected;
};

TEST_F(HostCommandTest, EachFormSendsItsNameAndParameterAfterItsLogLine) {
  const std::vector<FormCase> cases = {
      {"name only", [] { ClientIdeSystem::Control("ADShowQuit"); }, {"ADShowQuit", ""}},
      {"text parameter", [] { ClientIdeSystem::Control("ADShowNative", "101"); }, {"ADShowNative", "101"}},
      {"number parameter", [] { ClientIdeSystem::Control("onReqOperate", 3); }, {"onReqOperate", "3"}},
      {"test flag", [] { ClientIdeSystem::Control("ADInterstitial", true); }, {"TestADInterstitial", ""}},
      {"test flag off", [] { ClientIdeSystem::Control("ADInterstitial", false); }, {"ADInterstitial", ""}},
      {"test flag with parameter",
       [] { ClientIdeSystem::Control("ADShowNative", "103", true); },
       {"TestADShowNative", "103"}},
      {"non-video bool callback",
       [] { ClientIdeSystem::Control("onLogout", "", [](bool) {}); },
       {"onLogout", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Both recorders are emptied per row, so the one-element comparison holds and a log line left
    // by an earlier row cannot satisfy the check.
    host->Clear();
    log->Clear();
    c.send();
    ASSERT_EQ(host->commands, (std::vector<HostCommand>{c.expected}));
    // The expected line is built from the command that leaves, so a test flag row must log the
    // prefixed name, TestADInterstitial and not ADInterstitial. An empty parameter leaves two
    // spaces before the closing run of equals signs.
    EXPECT_TRUE(log->Contains("<color=#005aff> ============== Cell: " + c.expected.name +
                              " , parame: " + c.expected.parameter + " ============ </color>"));
  }
}

// The name that leaves is TestADShowVideo, yet the request must still count as a video, or its
// callback would be discarded like that of onLogout.
TEST_F(HostCommandTest, TestFlagPrefixesTheVideoAndKeepsItsCallback) {
  int calls = 0;
  bool result = false;
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, [&](bool ok) {
    ++calls;
    result = ok;
  });
  EXPECT_EQ(host->commands, (std::vector<HostCommand>{{"TestADShowVideo", "Coins"}}));
  EXPECT_TRUE(log->Contains("<color=#005aff> ============== Cell: TestADShowVideo , parame: Coins ============ </color>"));
  ASSERT_TRUE(receiver->Action);

  // A non-empty callMsg reports success, so the callback gets true. The slot is empty afterwards,
  // which limits a callback to one answer.
  HostCalls("callMsg", "ok");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(result);
  EXPECT_FALSE(receiver->Action);
}

// Action is a single slot, not a queue. Both commands reach the host, but the later callback
// overwrites the earlier one, so the first caller hears nothing about its video.
TEST_F(HostCommandTest, ASecondVideoRequestReplacesTheFirstCallback) {
  int first = 0, second = 0;
  ClientIdeSystem::Control("ADShowVideo", "Random props", [&](bool) { ++first; });
  ClientIdeSystem::Control("ADShowVideo", "Random props", [&](bool) { ++second; });
  EXPECT_EQ(host->Count("ADShowVideo"), 2u);

  HostCalls("callMsg", "done");
  HostCalls("callMsg", "done");  // nothing pending any more
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// The weights tell the outcomes apart: 1 means only the video's callback ran, 100 that the
// logout's replaced it, and 101 that both ran.
TEST_F(HostCommandTest, ABoolCallbackOnAnyOtherCommandIsNeverKeptNorCalled) {
  int calls = 0;
  ClientIdeSystem::Control("ADShowVideo", "Coins", [&](bool) { ++calls; });
  ClientIdeSystem::Control("onLogout", "", [&](bool) { calls += 100; });
  HostCalls("callMsg", "done");
  EXPECT_EQ(calls, 1);  // the video's callback survived the logout's registration
}

// The form without a callback empties the slot as well. If it left the old callback in place, the
// callFail below would report the second video's failure to the first caller and raise the count
// to 1.
TEST_F(HostCommandTest, AVideoWithoutCallbackClearsThePendingOne) {
  int calls = 0;
  ClientIdeSystem::Control("ADShowVideo", "Coins", [&](bool) { ++calls; });
  ClientIdeSystem::Control("ADShowVideo", "Coins");
  HostCalls("callFail", "closed");
  EXPECT_EQ(calls, 0);
}

// A numeric index and a text index take the same path and leave as text. Image requests queue in
// ActionIMG, so two requests leave two entries where two videos would leave one callback.
TEST_F(HostCommandTest, ImageRequestsSendTheIndexAsTextAndQueue) {
  ClientIdeSystem::Control("CustomizeImg", 3, [](std::shared_ptr<const fw::Sprite>) {});
  ClientIdeSystem::Control("CustomizeImg", "1", [](std::shared_ptr<const fw::Sprite>) {});
  EXPECT_EQ(host->commands, (std::vector<HostCommand>{{"CustomizeImg", "3"}, {"CustomizeImg", "1"}}));
  EXPECT_TRUE(log->Contains("<color=#fbff11> ============== Cell: CustomizeImg , parame: 3 ============ </color>"));
  EXPECT_EQ(receiver->ActionIMG.size(), 2u);
}

// Each of these forms picks its store by the callback's type: the channel request joins the
// ActionCh queue, while the text and path requests fill one slot each. The policy request logs a
// fixed text as its parameter although the parameter sent is empty, so here the log line is not a
// copy of the command.
TEST_F(HostCommandTest, ChannelTextAndPathRequestsRegisterAndLogTheirLines) {
  ClientIdeSystem::Control("onChannelInfo", [](const ChannelObj&) {});
  ClientIdeSystem::Control("YinSiZhengCeVal", [](const std::string&) {});
  ClientIdeSystem::Control("onAbPath", [](const std::vector<std::string>&) {});
  EXPECT_EQ(host->commands,
            (std::vector<HostCommand>{{"onChannelInfo", ""}, {"YinSiZhengCeVal", ""}, {"onAbPath", ""}}));
  EXPECT_TRUE(log->Contains("<color=#fbff00> ============== Cell: onChannelInfo , parame:  ============ </color>"));
  EXPECT_TRUE(log->Contains("<color=#fbff00> ============== Cell: YinSiZhengCeVal , parame: 隐私政策内容 ============ </color>"));
  EXPECT_TRUE(log->Contains("<color=#fbff00> ============== Cell: onAbPath , parame:  ============ </color>"));
  EXPECT_EQ(receiver->ActionCh.size(), 1u);
  EXPECT_TRUE(receiver->ActionString);
  EXPECT_TRUE(receiver->ActionAb);
}

TEST_F(HostCommandTest, ThreeChannelRequestsAreAnsweredInRequestOrder) {
  std::vector<std::string> answered;
  // The lambda runs after the loop has ended, so it copies the pointer to the name, which points
  // at a string literal and stays valid. A reference to the loop variable would dangle.
  for (const char* who : {"first", "second", "third"})
    ClientIdeSystem::Control("onChannelInfo", [&answered, who](const ChannelObj& obj) {
      answered.push_back(std::string(who) + ":" + obj.mail);
    });
  HostCalls("callChannel", R"({"mail":"a@x"})");
  HostCalls("callChannel", R"({"mail":"b@x"})");
  HostCalls("callChannel", R"({"mail":"c@x"})");
  HostCalls("callChannel", R"({"mail":"d@x"})");  // updates the fields, nobody waits
  EXPECT_EQ(answered, (std::vector<std::string>{"first:a@x", "second:b@x", "third:c@x"}));
  // The fourth answer finds the queue empty and still overwrites the receiver's fields, so the
  // receiver shows the latest configuration even when no request was waiting.
  EXPECT_EQ(receiver->mail, "d@x");
}

struct AudioCase {
  const char* label;
  std::function<void()> send;
  HostCommand expected;
};

// The parameter is the resource, the flag and two numbers joined by underscores, so "x", false,
// 1.5 and 0 become "x_false_1.5_0". Arguments left out count as an empty resource, true, 0 and 0,
// hence "_true_0_0". Numbers must be written as plain decimals: 0.00001 may not turn into exponent
// form. The name sent can differ from the enumerator, as SetMusic leaves as OpenMusic.
TEST_F(HostCommandTest, AudioCommandsGoStraightToTheHostInTheirFormat) {
  const std::vector<AudioCase> cases = {
      {"all four", [] { ClientIdeSystem::Control(2, "x", false, 1.5f, 0.0f); }, {"PlaySound", "x_false_1.5_0"}},
      {"tiny time without exponent",
       [] { ClientIdeSystem::Control(ClientIde::PlayMusic, "bgm", true, 0.00001f, 120.0f); },
       {"PlayMusic", "bgm_true_0.00001_120"}},
      {"loop", [] { ClientIdeSystem::Control(ClientIde::PlayMusic, "bgm", true); }, {"PlayMusic", "bgm_true_0_0"}},
      {"resource", [] { ClientIdeSystem::Control(ClientIde::SetMusic, "bgm"); }, {"OpenMusic", "bgm_true_0_0"}},
      {"switch", [] { ClientIdeSystem::Control(ClientIde::SetSound, false); }, {"OpenSound", "_false_0_0"}},
      {"number only", [] { ClientIdeSystem::Control(ClientIde::PauseSound); }, {"PauseSound", "_true_0_0"}},
      {"empty command", [] { ClientIdeSystem::Control(0); }, {"", "_true_0_0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    host->Clear();
    log->Clear();
    c.send();
    EXPECT_EQ(host->commands, (std::vector<HostCommand>{c.expected}));
    EXPECT_TRUE(log->Lines().empty());  // no Cell line for audio
  }
}

TEST_F(HostCommandTest, AnAudioNumberOutsideTheListSendsNothing) {
  // These are the nearest numbers on either side of the accepted range 0 to 8. The log is not
  // cleared between them because the message carries the number.
  for (int bad : {-1, 9}) {
    ClientIdeSystem::Control(bad, "x");
    EXPECT_TRUE(log->Contains("Audio command " + std::to_string(bad) +
                              " not sent: the command number must be 0 to 8"));
  }
  EXPECT_TRUE(host->commands.empty());
}

// This is a plain test with its own runtime because the fixture's SetUp would create the receiver
// whose absence is the point here.
TEST(HostCommandWithoutReceiverTest, RequestsThatNeedTheReceiverAreDroppedWithAnError) {
  fw::Runtime runtime;
  auto log = std::make_shared<fw::MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  auto host = std::make_shared<fw::RecordingHostTransport>();
  fw::GetHostBridge().SetTransport(host);

  ClientIdeSystem::Control("ADShowVideo", "Coins", [](bool) {});
  // A video without a callback needs the receiver too, since it has to clear the pending slot.
  // That makes two refusals for ADShowVideo in the count below.
  ClientIdeSystem::Control("ADShowVideo");
  ClientIdeSystem::Control("onChannelInfo", [](const ChannelObj&) {});
  ClientIdeSystem::Control("CustomizeImg", 1, [](std::shared_ptr<const fw::Sprite>) {});
  // The check for a receiver comes before the send, so the host is not asked for something whose
  // answer would have nowhere to go.
  EXPECT_TRUE(host->commands.empty());
  EXPECT_EQ(log->Count("Host command 'ADShowVideo' not sent: the host receiver does not exist"), 2u);
  EXPECT_TRUE(log->Contains("Host command 'onChannelInfo' not sent: the host receiver does not exist"));

  ClientIdeSystem::Control("ADShowNative", "101");  // needs no receiver
  EXPECT_EQ(host->commands, (std::vector<HostCommand>{{"ADShowNative", "101"}}));
}

}  // namespace
}  // namespace fareway
