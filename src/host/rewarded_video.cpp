/*
 * Sends a video command to the host and settles the answer against a per-runtime record of the
 * newest request. The answer's callback carries its own id, so payout and callbacks run only while
 * that id is still pending.
 */
#include "host/rewarded_video.h"

#include <cstdint>
#include <utility>

#include "core/brawn_manager.h"
#include "engine/scene/per_runtime.h"
#include "host/client_ide_system.h"

namespace fareway {

namespace {

struct VideoStatics {
  uint64_t lastRequest = 0;
  uint64_t pending = 0;  // 0: none
};

void Pay(const Reward& reward) {
  BrawnManager& profile = BrawnManager::Instance();
  if (reward.coins) profile.AddCoins(reward.coins);
  if (reward.brawns) profile.AddBrawns(reward.brawns);
  for (int i = 0; i < reward.levels; ++i) profile.NextLevel();
}

}  // namespace

void RewardedVideo::Request(const std::string& tag, Reward reward, std::function<void()> onGranted,
                            std::function<void()> onFailed, VideoCommand command) {
  VideoStatics& videos = fw::PerRuntime<VideoStatics>();
  const uint64_t id = ++videos.lastRequest;
  videos.pending = id;
  ClientIdeSystem::Control(
      "ADShowVideo", tag, command == VideoCommand::Test,
      [id, reward, onGranted = std::move(onGranted), onFailed = std::move(onFailed)](bool success) {
        VideoStatics& now = fw::PerRuntime<VideoStatics>();
        // After requests 1 and 2, pending is 2: an answer to 1 stops here, and so does a repeat of
        // 2, which finds 0.
        if (now.pending != id) return;
        // Cleared before the callbacks run, so one that asks for another video keeps its new
        // pending id.
        now.pending = 0;
        if (!success) {
          if (onFailed) onFailed();
          return;
        }
        Pay(reward);
        if (onGranted) onGranted();
      });
}

}  // namespace fareway
