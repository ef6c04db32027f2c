/*
 * Finds a channel's name by scanning the FwEnumNames table in order.
 */
#include "host/channel.h"

namespace fareway {

std::string_view ChannelName(Channel channel) {
  for (const auto& [name, value] : FwEnumNames(Channel{}))
    if (value == channel) return name;
  return "";
}

}  // namespace fareway
