// Every door that reads JSON from outside refuses a document nested past the limit
// with one error line and plays on: the host's answers through the bridge and the
// built-in host's configuration. (Scenes and prefabs: tests/engine/prefab_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json_parse.h"
#include "host/client_ide_system.h"
#include "host/sim/host_sim_config.h"
#include "support/host_fixture.h"

namespace fareway {
namespace {

std::string DeepList(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct DeepDoor {
  const char* callback;
  std::string argument;
  const char* error;  // the first error line
};

class JsonDoorsTest : public testing::HostFixture {};

TEST_F(JsonDoorsTest, HostAnswersNestedTooDeepAreRefusedWithOneLine) {
  const std::string deep = DeepList(80000);
  const char* refused = "Channel configuration refused: nested deeper than 64 levels";
  const std::vector<DeepDoor> doors = {
      {"callChannel", R"({"channelName": )" + deep + "}", refused},
      {"callChannel", R"({"mail": )" + deep + "}", refused},
      {"callChannel", R"({"safeSize": )" + deep + "}", refused},
      {"callAbPath", deep, "Bundle path answer refused: nested deeper than 64 levels"},
      {"callNaviteData", R"({"title": )" + deep + "}", "Native ad payload: nested deeper than 64 levels"},
      {"callIconNaviteData", deep, "Native icon ad payload: nested deeper than 64 levels"},
  };
  CreateReceiver();
  bool channelAnswered = false;
  ClientIdeSystem::Control("onChannelInfo", [&](const ChannelObj&) { channelAnswered = true; });
  for (const DeepDoor& door : doors) {
    SCOPED_TRACE(door.callback);
    log->Clear();
    HostCalls(door.callback, door.argument);
    const auto errors = ErrorLines();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], door.error);
  }
  EXPECT_FALSE(channelAnswered);

  // At the limit the text is read; the value is then judged as any other.
  log->Clear();
  HostCalls("callChannel", R"({"channelName": "vivo", "mail": )" + DeepList(fw::kJsonMaxDepth - 1) + "}");
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_TRUE(ErrorLines()[0].starts_with("Channel configuration refused at \"mail\": expected a string"))
      << ErrorLines()[0];
  HostCalls("callChannel", R"({"channelName": "vivo"})");
  EXPECT_TRUE(channelAnswered);
}

TEST_F(JsonDoorsTest, AHostConfigurationNestedTooDeepIsRefusedAndOneAtTheLimitIsRead) {
  EXPECT_FALSE(HostSimConfig::Parse(R"({"channel": )" + DeepList(80000) + "}", "deep.json"));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Host configuration deep.json: nested deeper than 64 levels"});

  log->Clear();
  const std::string atLimit = R"({"channel": {"x": )" + DeepList(fw::kJsonMaxDepth - 2) + "}}";
  const auto config = HostSimConfig::Parse(atLimit, "edge.json");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->channel, R"({"x":)" + DeepList(fw::kJsonMaxDepth - 2) + "}");
  EXPECT_TRUE(ErrorLines().empty());

  // The real reason, not "not a JSON object".
  EXPECT_FALSE(HostSimConfig::Parse(R"({"videoDelay": 1e400})", "huge.json"));
  ASSERT_EQ(ErrorLines().size(), 1u);
  EXPECT_EQ(ErrorLines()[0], "Host configuration huge.json: not valid JSON at byte 20: number overflow parsing '1e400'");
}

}  // namespace
}  // namespace fareway
