// A snapshot of the host's channel configuration, handed to every channel request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/channel.h"
#include "host/platform.h"

namespace fareway {

// Holds the values ReadChannelConfig fills in and channel callbacks receive by const reference.
// The defaults equal what the reader stores for absent keys, so a fresh object looks like one read
// from an empty JSON object.
struct ChannelObj {
  ChannelObj() = default;
  ChannelObj(Channel initChannel, Platform platform, std::string mail, bool moreGames, bool ysclBtn, bool showMail,
             bool showAdIcon, bool showLogout, bool showExit, bool showSideCard, int32_t safeSize,
             std::vector<bool> entranceArr);

  Channel initChannel = Channel::Null;
  std::string mail;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showMail = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  bool showSideCard = false;
  Platform platform = Platform::Null;
  // One entry per word of the "entrance" text, in order; empty when that text is.
  std::vector<bool> entranceArr;
  int32_t safeSize = 0;
};

}  // namespace fareway
