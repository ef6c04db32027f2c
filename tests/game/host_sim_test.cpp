// The built-in host: what it answers in auto mode, when, and that manual mode
// answers nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/image/base64.h"
#include "engine/ui/sprite.h"
#include "host/client_ide_system.h"
#include "host/sim/host_simulator.h"
#include "support/host_fixture.h"

namespace fareway {
namespace {

// Requests go out through ClientIdeSystem::Control, and their answers are checked where they
// surface: in the callback passed with the request, in the raw bridge traffic kept in callbacks,
// and in the events an observer collects. Install has to come before any request, because it sets
// up the simulator, connects the recording and creates the receiver. Answers to requests arrive
// while the runtime steps, so a test runs frames before it looks at them, whereas observer notices
// for overlays are there as soon as Control returns. The last test needs none of this and feeds
// text straight to HostSimConfig.
constexpr const char* kPixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// Flattens each notice to a short string, so one vector comparison checks what was reported and in
// which order, for example "video Coins" followed by "watched".
struct Seen : HostSimObserver {
  std::vector<std::string> events;
  void OnVideoStarted(const std::string& tag) override { events.push_back("video " + tag); }
  void OnVideoEnded(bool success) override { events.push_back(success ? "watched" : "closed"); }
  void OnAlert(const std::string& text) override { events.push_back("alert " + text); }
  void OnPolicy(const std::string& text) override { events.push_back("policy " + text); }
  void OnVibrate(bool isLong) override { events.push_back(isLong ? "long vibration" : "short vibration"); }
  void OnQuit() override { events.push_back("quit"); }
};

class HostSimTest : public testing::HostFixture {
 protected:
  // No text: the substitute as it runs without a configuration file.
  HostSimulator& Install(HostSimulator::Mode mode, const std::string& configText = "",
                         const std::filesystem::path& baseDir = {}) {
    HostSimConfig config;
    if (!configText.empty()) {
      auto parsed = HostSimConfig::Parse(configText, "test.json", baseDir);
      // An ASSERT cannot be used in a function that returns a value, so a failed parse is only
      // recorded and the test goes on with the default configuration.
      EXPECT_TRUE(parsed) << configText;
      if (parsed) config = *parsed;
    }
    HostSimulator& sim = HostSimulator::Install(mode, config);
    sim.AddObserver(seen);
    // Keeps every delivery as method(argument), for example callMsg(ok). The handler's first
    // argument is ignored.
    fw::GetHostBridge().delivered.Connect(
        [this](const std::string&, const std::string& method, const std::string& arg) {
          callbacks.push_back(method + "(" + arg + ")");
        });
    receiver = CreateReceiver();
    return sim;
  }
  void Frame() { runtime.Step(1.0 / 60); }
  // Frames until the video result arrives; the unscaled time of that frame, or -1.
  double RunUntilVideoResult(const std::vector<bool>& results, double limit) {
    // The limit is a reading of the unscaled clock, not a duration counted from the call. A frame
    // always runs before results is looked at, and if the clock is already at the limit no frame
    // runs at all.
    while (fw::Time::UnscaledTime() < limit) {
      Frame();
      if (!results.empty()) return fw::Time::UnscaledTime();
    }
    return -1;
  }

  // Null until Install has run, so customizeImgArr can be filled only after that.
  ClientIdeMessage* receiver = nullptr;
  std::vector<std::string> callbacks;
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
};

TEST_F(HostSimTest, WithoutConfigurationEverythingIsDefaultAndVideosSucceedAfterHalfASecond) {
  Install(HostSimulator::Mode::Auto);
  std::optional<ChannelObj> channel;
  ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj& obj) { channel = obj; });
  Frame();
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->initChannel, Channel::Null);
  EXPECT_TRUE(log->Contains("使用默认参数"));

  std::vector<bool> results;
  runtime.SetTimeScale(0);  // a paused game still gets its video answer: the host runs on real time
  const double sentAt = fw::Time::UnscaledTime();
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, [&](bool ok) { results.push_back(ok); });
  const double answeredAt = RunUntilVideoResult(results, 5);
  EXPECT_EQ(results, std::vector<bool>{true});
  // Answered at the first frame past 0.5 s, delivered before the next one.
  EXPECT_GE(answeredAt - sentAt, 0.5);
  // The upper bound is about 0.542 s: up to one frame to get past 0.5 s, one more for delivery,
  // and half a frame of slack.
  EXPECT_LT(answeredAt - sentAt, 0.5 + 2.5 / 60);
  EXPECT_EQ(seen->events, (std::vector<std::string>{"video Coins", "watched"}));
}

TEST_F(HostSimTest, ConfiguredChannelFailingVideosAndTheirDelay) {
  // The // line is part of the text being parsed: the reader must accept comments in a
  // configuration.
  Install(HostSimulator::Mode::Auto, R"({
    // as a tester writes it
    "channel": { "channelName": "oppo", "showExit": true },
    "video": "fail", "videoDelay": 2
  })");
  std::optional<ChannelObj> channel;
  ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj& obj) { channel = obj; });
  std::vector<bool> results;
  ClientIdeSystem::Control("ADShowVideo", "Random props", [&](bool ok) { results.push_back(ok); });
  // No separate frame is needed for the channel, as its answer arrives during the frames spent
  // waiting for the video.
  const double answeredAt = RunUntilVideoResult(results, 5);
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->initChannel, Channel::oppo);
  EXPECT_TRUE(channel->showExit);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_GE(answeredAt, 2.0);
  // The colon in this log text is the full-width character, so an ASCII colon would not match.
  EXPECT_TRUE(log->Contains("err：fail"));
}

TEST_F(HostSimTest, AVideoThatNeverEndsWaitsForThePlayer) {
  HostSimulator& sim = Install(HostSimulator::Mode::Auto, R"({"video": "never"})");
  std::vector<bool> results;
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, [&](bool ok) { results.push_back(ok); });
  // Ten seconds is far beyond the default delay of half a second, so an answer that was merely
  // late would show up here.
  runtime.RunFor(10);
  EXPECT_TRUE(results.empty());
  ASSERT_TRUE(sim.VideoInProgress());
  EXPECT_EQ(sim.VideoInProgress()->tag, "Coins");

  // Closing counts as not watched. The result reaches the game with the next frame, hence the
  // Frame call before the check.
  sim.CloseVideo();
  Frame();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(sim.VideoInProgress());
}

TEST_F(HostSimTest, PicturesComeFromFilesOrAreLeftToTheGame) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("fareway_host_sim_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "pictures");
  const auto png = fw::DecodeBase64(kPixelPng);
  ASSERT_TRUE(png);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the simulator can read it.
  std::ofstream(dir / "pictures" / "start.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));

  Install(HostSimulator::Mode::Auto, R"({"images": {"1": "pictures/start.png", "2": null, "3": "missing.png"}})",
          dir);
  const auto loading = std::make_shared<fw::Sprite>("loading", 1, 1, std::vector<uint8_t>{0, 0, 0, 255});
  const auto menu = std::make_shared<fw::Sprite>("menu", 1, 1, std::vector<uint8_t>{0, 0, 0, 255});
  // Request indexes start at 1 and this array at 0: index 2 falls back to loading and index 3 to
  // menu. The first slot stays null, so a picture for index 1 can only have come from the file.
  receiver->customizeImgArr = {nullptr, loading, menu};
  std::vector<std::shared_ptr<const fw::Sprite>> got;
  for (int index : {1, 2, 3})
    ClientIdeSystem::Control("CustomizeImg", index, [&](std::shared_ptr<const fw::Sprite> s) { got.push_back(s); });
  Frame();
  // Removed before the assertions, since a failing ASSERT leaves the test at once and would skip a
  // cleanup placed after it.
  std::filesystem::remove_all(dir);

  ASSERT_EQ(got.size(), 3u);
  ASSERT_TRUE(got[0]);
  EXPECT_EQ(got[0]->Width(), 1);
  // Shared pointers compare by address, so this demands the game's own sprite and not an equal
  // copy.
  EXPECT_EQ(got[1], loading);
  EXPECT_EQ(got[2], menu);
  EXPECT_TRUE(log->ContainsPart("Host picture 3 cannot be read:"));
  // Nothing follows the separator: an empty picture part is what makes the game use its own.
  EXPECT_EQ(callbacks[1], "callImgArr(2_NVO_)");
}

TEST_F(HostSimTest, PictureFilesAreReadUpToTheCapAndFromRegularFilesOnly) {
  const auto dir = std::filesystem::temp_directory_path() / ("fareway_host_sim_big_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream big(dir / "big.png", std::ios::binary);  // 9 MiB, a PNG by its signature
    big << "\x89PNG\r\n\x1a\n";
    // Seeking to the last offset and writing one byte gives the full 9 MiB without writing the
    // rest; the gap reads as zeros.
    big.seekp((9 << 20) - 1);
    big.put('\0');
  }
  // The base folder itself, a device and an oversized file. The absolute /dev/zero is not placed
  // under the base folder, as the log line checked below shows.
  Install(HostSimulator::Mode::Auto, R"({"images": {"1": ".", "2": "/dev/zero", "3": "big.png"}})", dir);
  receiver->customizeImgArr = {std::make_shared<fw::Sprite>("start", 1, 1, std::vector<uint8_t>{0, 0, 0, 255}),
                               nullptr,
                               std::make_shared<fw::Sprite>("menu", 1, 1, std::vector<uint8_t>{0, 0, 0, 255})};
  std::vector<std::shared_ptr<const fw::Sprite>> got;
  for (int index : {1, 2, 3})
    ClientIdeSystem::Control("CustomizeImg", index, [&](std::shared_ptr<const fw::Sprite> s) { got.push_back(s); });
  Frame();
  std::filesystem::remove_all(dir);

  EXPECT_EQ(got, receiver->customizeImgArr);  // each answered, with the game's own picture
  EXPECT_TRUE(log->Contains("Host picture 1 is not a file: " + (dir / ".").string()));
  EXPECT_TRUE(log->Contains("Host picture 2 is not a file: /dev/zero"));
  // This picture does get sent; it is the receiving side that refuses it, by its decoded size, and
  // then falls back like the others.
  EXPECT_TRUE(log->Contains("Image answer for index 3 refused: the image is over 8388608 bytes decoded"));
  ASSERT_EQ(callbacks.size(), 3u);
  EXPECT_EQ(callbacks[0], "callImgArr(1_NVO_)");
  EXPECT_EQ(callbacks[1], "callImgArr(2_NVO_)");
  // The cap and one byte more are sent, whatever the file's size.
  EXPECT_EQ(callbacks[2].size(), std::string("callImgArr(3_NVO_)").size() + ((8u << 20) + 1 + 2) / 3 * 4);
}

TEST_F(HostSimTest, PolicyBundlesAndOperationsAreAnswered) {
  Install(HostSimulator::Mode::Auto,
          R"({"policyText": "Be kind.", "bundles": ["a.zip", "b.zip"], "operations": {"1": "Random props"}})");
  std::string policy;
  std::vector<std::string> bundles;
  ClientIdeSystem::Control("YinSiZhengCeVal", [&](const std::string& t) { policy = t; });
  ClientIdeSystem::Control("onAbPath", [&](const std::vector<std::string>& p) { bundles = p; });
  // This request takes no callback, so its outcome is visible only in callbacks.
  ClientIdeSystem::Control("onReqOperate", "1");
  ClientIdeSystem::Control("onReqOperate", "2");  // no operation for slot 2
  Frame();
  EXPECT_EQ(policy, "Be kind.");
  EXPECT_EQ(bundles, (std::vector<std::string>{"a.zip", "b.zip"}));
  EXPECT_EQ(callbacks, (std::vector<std::string>{"callYSVal(Be kind.)", R"(callAbPath(["a.zip","b.zip"]))",
                                                 "callAcceptOperate(Random props)"}));
}

TEST_F(HostSimTest, OverlaysAreReportedToTheFrontEnd) {
  Install(HostSimulator::Mode::Auto);
  ClientIdeSystem::Control("ADShowAlert", "Failed to collect coins!");
  ClientIdeSystem::Control("YinSiZhengCe");
  ClientIdeSystem::Control("onVibrateShort");
  ClientIdeSystem::Control("onVibrateLong");
  // Checked just before the quit request, so that the true value at the end can be put down to
  // ADShowQuit alone.
  EXPECT_FALSE(runtime.QuitRequested());
  ClientIdeSystem::Control("ADShowQuit");
  EXPECT_EQ(seen->events, (std::vector<std::string>{"alert Failed to collect coins!",
                                                    "policy " + std::string(HostSimConfig::kDefaultPolicyText),
                                                    "short vibration", "long vibration", "quit"}));
  EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(HostSimTest, ManualModeAnswersNothing) {
  // An operation is configured on purpose, so that the silence comes from the mode and not from
  // having nothing to answer.
  Install(HostSimulator::Mode::Manual, R"({"operations": {"1": "Random props"}})");
  std::vector<bool> results;
  int channels = 0;
  ClientIdeSystem::Control("ADShowVideo", "Coins", true, [&](bool ok) { results.push_back(ok); });
  ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj&) { ++channels; });
  ClientIdeSystem::Control("onReqOperate", "1");
  ClientIdeSystem::Control("ADShowQuit");
  runtime.RunFor(3);
  EXPECT_TRUE(callbacks.empty());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(channels, 0);
  EXPECT_TRUE(seen->events.empty());
  EXPECT_FALSE(runtime.QuitRequested());

  // The video request is still pending after the silence, so an answer given by hand completes it.
  HostCalls("callMsg", "ok");  // what a script's `host callMsg ok` does
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST(HostSimConfigTest, BadValuesAreNamedAndKeepTheirDefaults) {
  // There is no fixture here, so the test makes its own runtime, whose log receives the messages
  // from Parse.
  fw::Runtime runtime;
  auto log = std::make_shared<fw::MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  const auto config = HostSimConfig::Parse(
      R"({"video": "maybe", "videoDelay": -1, "images": {"x": "a.png", "2": 5}, "operations": {"1": 7},
          "bundles": "a.zip", "channel": "{\"mail\": \"m@x\"}"})",
      "host.json");
  // Wrong values do not fail the whole parse: each is logged under its key and dropped, and the
  // rest is kept.
  ASSERT_TRUE(config);
  EXPECT_EQ(config->video, HostVideoAnswer::Success);
  EXPECT_EQ(config->videoDelay, 0.5);
  EXPECT_TRUE(config->images.empty());
  EXPECT_TRUE(config->operations.empty());
  EXPECT_FALSE(config->bundles);  // the sample bundle
  EXPECT_EQ(config->channel, R"({"mail": "m@x"})");  // a text is sent as it is
  // The quotes belong to the searched text, and a nested key is joined to its section by a dot, as
  // in "images.x".
  for (const char* key : {"\"video\"", "\"videoDelay\"", "\"images.x\"", "\"images.2\"", "\"operations.1\"",
                          "\"bundles\""})
    EXPECT_TRUE(log->ContainsPart(std::string("Host configuration host.json: ") + key)) << key;

  // What is wrong with a file that is no JSON object, in the reader's words and where.
  EXPECT_FALSE(HostSimConfig::Parse("[1, 2]", "list.json"));
  EXPECT_TRUE(log->Contains("Host configuration list.json: a JSON array instead of an object"));
  // The byte c3 opens a two-byte UTF-8 sequence and 28 cannot continue it. Counting from 1, that
  // second byte is number 18.
  EXPECT_FALSE(HostSimConfig::Parse("{\"policyText\": \"\xc3\x28\"}", "latin.json"));
  EXPECT_TRUE(log->ContainsPart("Host configuration latin.json: not valid JSON at byte 18: syntax error while "
                                "parsing value - invalid string: ill-formed UTF-8 byte"));
  EXPECT_FALSE(HostSimConfig::Parse("// far\n{\"videoDelay\": 1e400}", "far.json"));
  // The position includes the comment line: its 7 bytes with the newline, then 20 more up to the
  // last digit of 1e400, which is too large for a double.
  EXPECT_TRUE(log->Contains("Host configuration far.json: not valid JSON at byte 27: number overflow parsing '1e400'"));
  EXPECT_FALSE(HostSimConfig::Load("/nonexistent/host.json"));
  EXPECT_TRUE(log->Contains("Host configuration /nonexistent/host.json: cannot be read"));
}

}  // namespace
}  // namespace fareway
