// The distribution channel the host reports. The host's JSON carries the member name.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace fareway {

// Ties each distribution channel to a fixed number and to the text that stands for it in the
// host's configuration. ChannelName goes from value to text, and the configuration reader goes
// from text or number to value, both through FwEnumNames. Changing a name or a number therefore
// changes which configurations are accepted.
enum class Channel {
  Null = 0,
  vivo = 1,
  huawei = 2,
  huawei_o = 3,
  huawei_blank = 4,
  test = 5,
  xiaomi = 6,
  oppo = 7,
  honor = 8,
  honor_o = 9,
  douyin = 10,
  douyin_rpk = 11,
  vivo_rpk = 12,
  vivo_o_rpk = 13,
  oppo_rpk = 14,
  oppo_o_rpk = 15,
  xiaomi_rpk = 16,
  xiaomi_o_rpk = 17,
  huawei_rpk = 18,
  huawei_o_rpk = 19,
  honor_rpk = 20,
  honor_o_rpk = 21,
  google = 22,
  g233 = 23,
  wx = 24,
  ohmo = 25,
  other = 26,
};

// The unnamed parameter only selects the overload for this enum, which lets generic code call
// FwEnumNames(E{}). A member left out here can be neither read from the configuration nor named by
// ChannelName, so each new one needs its pair.
inline auto FwEnumNames(Channel) {
  using enum Channel;
  return std::array{
      std::pair{"Null", Null},         std::pair{"vivo", vivo},
      std::pair{"huawei", huawei},     std::pair{"huawei_o", huawei_o},
      std::pair{"huawei_blank", huawei_blank}, std::pair{"test", test},
      std::pair{"xiaomi", xiaomi},     std::pair{"oppo", oppo},
      std::pair{"honor", honor},       std::pair{"honor_o", honor_o},
      std::pair{"douyin", douyin},     std::pair{"douyin_rpk", douyin_rpk},
      std::pair{"vivo_rpk", vivo_rpk}, std::pair{"vivo_o_rpk", vivo_o_rpk},
      std::pair{"oppo_rpk", oppo_rpk}, std::pair{"oppo_o_rpk", oppo_o_rpk},
      std::pair{"xiaomi_rpk", xiaomi_rpk}, std::pair{"xiaomi_o_rpk", xiaomi_o_rpk},
      std::pair{"huawei_rpk", huawei_rpk}, std::pair{"huawei_o_rpk", huawei_o_rpk},
      std::pair{"honor_rpk", honor_rpk}, std::pair{"honor_o_rpk", honor_o_rpk},
      std::pair{"google", google},     std::pair{"g233", g233},
      std::pair{"wx", wx},             std::pair{"ohmo", ohmo},
      std::pair{"other", other},
  };
}

// The member's name; "" for a value that names no member.
std::string_view ChannelName(Channel channel);

}  // namespace fareway
