// A reward for watching one rewarded video:
//
//   RewardedVideo::Request("Coins", {.coins = 2000}, [] { /* refresh, close, thank */ },
//                          [] { /* alert the failure */ });
//
// The reward is fixed when asked for and paid into the profile by the host's
// success answer, exactly once, whatever became of the screen that asked: the
// callbacks must not lean on a panel object (reach panels through the UI manager).
// A failure pays nothing. One video is pending at a time: a newer request replaces
// the one before it, and an answer that is not for the pending request (a repeat, a
// late one) is ignored.
#pragma once

#include <functional>
#include <string>

namespace fareway {

struct Reward {
  int coins = 0;
  int brawns = 0;
  int levels = 0;  // levels unlocked past the highest
};

// The game's own screens ask with the test command; the offers the host asked for
// (host operations) with the plain one.
enum class VideoCommand { Test, Plain };

class RewardedVideo {
 public:
  // Sends "TestADShowVideo" (or "ADShowVideo") with the tag. onGranted runs after
  // the reward is paid.
  static void Request(const std::string& tag, Reward reward, std::function<void()> onGranted,
                      std::function<void()> onFailed = nullptr, VideoCommand command = VideoCommand::Test);
};

}  // namespace fareway
