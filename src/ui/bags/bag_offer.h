// What the lucky bag and the bag rain share: the prize, drawn when the video is
// asked for and paid by its answer alone (the offer's panel is gone by then), the
// picture that pops in and swings, and the close button that comes after a while.
// Everything runs on real time: the game behind an offer is stopped.
#pragma once

#include <functional>
#include <string>

#include "engine/core/coroutine.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "host/rewarded_video.h"

namespace fw {
class GameObject;
}

namespace fareway {

struct BagPrize {
  Reward reward;
  int tipsKind = 1;  // the reward notice's kind: 1 coins, 2 energy
  int amount = 0;
  std::string logLine;
};

// One of the seven prizes, each as likely.
BagPrize DrawBagPrize();

// Asks for the video with the tag (the operation's name) and, once it is watched,
// pays the prize, logs it and shows the reward notice. afterPaid runs between the
// two (the lucky bag closes its panel there).
void RequestBagVideo(const std::string& tag, std::function<void()> afterPaid = nullptr);

// Shows picture, then pops its first child in and swings it to and fro for good.
// The tween ends with the child.
void PopAndSwing(fw::GameObject* picture);

// The close button, shown at scale 0 and popped in after `seconds` of real time.
fw::Coroutine ShowCloseButton(fw::Ref<fw::Button> button, int seconds, float popTime);

}  // namespace fareway
