// The host's channel configuration: one JSON object, read key by key into a
// ChannelObj. An absent key resets its field; a key of the wrong kind abandons the
// rest, keeping what was read before it (with an error line naming the key).
#pragma once

#include <string>
#include <vector>

#include "host/channel_obj.h"

namespace fareway {

// False when the text is no JSON object or a key is refused.
bool ReadChannelConfig(const std::string& text, ChannelObj& config);

// "true_false_True" -> {true, false, true}; a word that is neither counts as false.
// One error line names the first such word and how many there were.
std::vector<bool> StringToBoolList(const std::string& input, char splitter);

}  // namespace fareway
