// The one way JSON from outside the program is read (host answers, the host
// configuration, scenes, prefabs, ad payloads). A document nested deeper than
// kJsonMaxDepth is refused while it is read, before anything is built that deep, so
// nothing that walks the value later (dump, copy, the prefab builder) can run out of
// stack. A refused text logs one error line naming what it was and why: the parser's
// own message and the byte offset for a syntax error.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fw {

class Log;

// Objects and arrays inside each other; [[1]] is 2 deep. Game files need about 16.
inline constexpr size_t kJsonMaxDepth = 64;

enum class JsonComments { Refused, Allowed };  // // and /* */ comments in the text

// The document, or nothing with "WHAT: <reason>" logged to log.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what, Log& log,
                                        JsonComments comments = JsonComments::Refused);
// The same, logging to the current runtime's log.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what,
                                        JsonComments comments = JsonComments::Refused);

}  // namespace fw
