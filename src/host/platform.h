// The platform the host reports ("Ohter" is spelled so on the wire).
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace fareway {

enum class Platform { Android = 0, Ios = 1, WebGL = 2, Ohmo = 3, Rpk = 4, Ohter = 5, Pc = 6, Null = 7 };

inline auto FwEnumNames(Platform) {
  using enum Platform;
  return std::array{std::pair{"Android", Android}, std::pair{"Ios", Ios}, std::pair{"WebGL", WebGL},
                    std::pair{"Ohmo", Ohmo},       std::pair{"Rpk", Rpk}, std::pair{"Ohter", Ohter},
                    std::pair{"Pc", Pc},           std::pair{"Null", Null}};
}

// The member's name; "" for a value that names no member.
std::string_view PlatformName(Platform platform);

}  // namespace fareway
