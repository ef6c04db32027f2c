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

// Why `parsed`, the JSON reader's result for `text`, is no JSON object: the reader's
// own message with the byte it stopped at ("not valid JSON at byte 12: ..."), or what
// the text holds instead ("a JSON array instead of an object").
std::string NoJsonObjectReason(std::string_view text, const nlohmann::json& parsed, bool comments = false);

}  // namespace fareway
