// Small readers for the texts the host sends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace fareway {

// Host texts can be long (a whole picture); error lines quote only their start.
std::string Preview(std::string_view text);

std::string_view Trim(std::string_view s);

// A decimal whole number, blanks and a leading '+' allowed; nothing for anything else.
std::optional<int> ParseInt(std::string_view text);

// What a JSON value that should have been an object holds instead ("a JSON array
// instead of an object"); syntax errors are fw::ParseJson's to report.
std::string NotAnObject(const nlohmann::json& value);

}  // namespace fareway
