// The operations the host may ask for (callAcceptOperate), by their exact names.
#pragma once

#include <string_view>

namespace fareway {

struct NOperate {
  static constexpr std::string_view LBR = "Lucky bag rain";
  static constexpr std::string_view RP = "Random props";
};

}  // namespace fareway
