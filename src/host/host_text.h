// Small readers for the texts the host sends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fareway {

// Host texts can be long (a whole picture); error lines quote only their start.
std::string Preview(std::string_view text);

std::string_view Trim(std::string_view s);

// A decimal whole number, blanks and a leading '+' allowed; nothing for anything else.
std::optional<int> ParseInt(std::string_view text);

}  // namespace fareway
