// One rewarded video: its reward is fixed when asked for, paid into the profile by
// the success answer exactly once, never by a failure, and only for the request
// that is pending. The panels' own flows (an answer after the panel closed among
// them) are in rewards_video_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/brawn_manager.h"
#include "host/rewarded_video.h"
#include "support/host_fixture.h"

namespace fareway {
namespace {

struct Profile {
  int coins, brawns, levels;
  friend bool operator==(const Profile&, const Profile&) = default;
};

Profile Now() {
  BrawnManager& p = BrawnManager::Instance();
  return {p.Coins(), p.Brawns(), p.Levels()};
}

class RewardedVideoTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    receiver = CreateReceiver();
    before = Now();
    host->Clear();
  }

  // Answers are counted per tag.
  void Ask(const std::string& tag, Reward reward) {
    RewardedVideo::Request(
        tag, reward, [this, tag] { granted.push_back(tag); }, [this, tag] { failed.push_back(tag); });
  }

  ClientIdeMessage* receiver = nullptr;
  Profile before{};
  std::vector<std::string> granted, failed;
};

TEST_F(RewardedVideoTest, TheSuccessAnswerPaysWhatWasAskedForOnce) {
  Reward reward{.coins = 2000, .brawns = 5, .levels = 2};
  Ask("Coins", reward);
  reward.coins = 1;  // the request keeps its own copy
  EXPECT_EQ(host->commands, (std::vector<fw::HostCommand>{{"TestADShowVideo", "Coins"}}));
  EXPECT_EQ(Now(), before) << "nothing is paid before the answer";

  HostCalls("callMsg", "success");
  const Profile paid{before.coins + 2000, before.brawns + 5, before.levels + 2};
  EXPECT_EQ(Now(), paid);
  EXPECT_EQ(granted, std::vector<std::string>{"Coins"});

  // Repeats and late answers find nothing pending.
  HostCalls("callMsg", "success");
  HostCalls("callFail", "closed");
  EXPECT_EQ(Now(), paid);
  EXPECT_EQ(granted.size(), 1u);
  EXPECT_TRUE(failed.empty());
}

TEST_F(RewardedVideoTest, AFailureOrASkipPaysNothing) {
  Ask("Coins", {.coins = 2000});
  HostCalls("callMsg", "");  // skipped: no success, the video stays pending
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(granted.empty() && failed.empty());

  HostCalls("callFail", "closed");
  EXPECT_EQ(failed, std::vector<std::string>{"Coins"});
  HostCalls("callMsg", "success");  // after the failure: nothing is pending
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(failed.size(), 1u);
}

TEST_F(RewardedVideoTest, OnlyThePendingRequestIsAnswered) {
  Ask("Coins", {.coins = 2000});
  auto firstAnswer = receiver->Action;  // a stray answer to the first video
  Ask("Brawns", {.brawns = 10});
  firstAnswer(true);
  EXPECT_EQ(Now(), before) << "the first request was replaced";

  HostCalls("callMsg", "success");
  EXPECT_EQ(Now(), (Profile{before.coins, before.brawns + 10, before.levels}));
  EXPECT_EQ(granted, std::vector<std::string>{"Brawns"});
  firstAnswer(true);
  EXPECT_EQ(granted.size(), 1u);
  EXPECT_EQ(Now().brawns, before.brawns + 10);
}

}  // namespace
}  // namespace fareway
