/*
 * Parses the host's JSON text and fills a ChannelObj through small readers, one per kind of value.
 * Each reader resets its field when the key is absent, stores a valid value, or logs the key and
 * returns false. The readers are chained with &&, so the first refusal stops the rest: fields
 * before it are already updated, and those after it keep their old values.
 */
#include "host/channel_config.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "host/host_text.h"

namespace fareway {

namespace {

// An enum member by its name (exact case), or by its decimal value as a number or text.
template <class E>
std::optional<E> ReadEnum(const nlohmann::json& v) {
  // Stays empty for JSON of other kinds, such as a fraction or a boolean, which then match no
  // member.
  std::optional<long long> number;
  if (v.is_number_integer()) {
    number = v.get<long long>();
  } else if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    // Names are tried before numbers, so a member whose name looked like a number would win by its
    // name.
    for (const auto& [name, value] : FwEnumNames(E{}))
      if (text == name) return value;
    // The first character must be a digit, so text with a sign or a leading space is not taken as
    // a number. "7" gives the member with value 7.
    if (auto n = ParseInt(text); n && !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())))
      number = *n;
  }
  // A number counts only if a member has it: for Channel 26 is accepted and 27 is refused.
  if (number)
    for (const auto& [name, value] : FwEnumNames(E{}))
      if (static_cast<long long>(value) == *number) return value;
  return std::nullopt;
}

}  // namespace

bool ReadChannelConfig(const std::string& text, ChannelObj& config) {
  const auto parsed = fw::ParseJson(text, "Channel configuration refused");
  if (!parsed || !parsed->is_object()) {
    // Written only for valid JSON of another kind, such as an array; here there is no parsed value
    // to describe when parsing failed.
    if (parsed) fw::LogError("Channel configuration refused: " + NotAnObject(*parsed) + " in " + Preview(text));
    return false;
  }
  const nlohmann::json& json = *parsed;
  const auto bad = [](std::string_view key, const nlohmann::json& v, std::string_view expected) {
    fw::LogError(fmt::format("Channel configuration refused at \"{}\": expected {}, got {}", key, expected,
                             Preview(v.dump())));
  };
  const auto words = [&](const char* key, std::string& field) {
    auto it = json.find(key);
    // The comma expression assigns first and then returns true, so an absent key is a success that
    // clears the old value.
    if (it == json.end()) return field = "", true;
    if (!it->is_string()) return bad(key, *it, "a string"), false;
    return field = it->get<std::string>(), true;
  };
  const auto flag = [&](const char* key, bool& field) {
    auto it = json.find(key);
    if (it == json.end()) return field = false, true;
    if (!it->is_boolean()) return bad(key, *it, "true or false"), false;
    return field = it->get<bool>(), true;
  };
  // E is deduced from both field and absent, so the same reader serves Channel and Platform.
  const auto member = [&]<class E>(const char* key, E& field, E absent, std::string_view what) {
    auto it = json.find(key);
    if (it == json.end()) return field = absent, true;
    auto value = ReadEnum<E>(*it);
    if (!value) return bad(key, *it, what), false;
    return field = *value, true;
  };
  const auto whole = [&](const char* key, int32_t& field) {
    auto it = json.find(key);
    if (it == json.end()) return field = 0, true;
    // Unsigned values are tested first and as uint64_t: 18446744073709551615 read as int64_t would
    // turn into -1 and pass the range check. A fraction is refused even when it is whole, as in
    // 40.0.
    const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= INT32_MAX
                      : it->is_number_integer() ? it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX
                                                : false;
    if (!fits) return bad(key, *it, "a whole number"), false;
    return field = static_cast<int32_t>(it->get<int64_t>()), true;
  };
  const auto entrance = [&](const char* key) {
    auto it = json.find(key);
    if (it == json.end()) return config.entranceArr.clear(), true;
    if (!it->is_string()) return bad(key, *it, "a string of true/false words"), false;
    // Wrong words inside the string do not refuse the configuration; they become false entries.
    return config.entranceArr = StringToBoolList(it->get<std::string>(), '_'), true;
  };
  // Keys in this order.
  return member("channelName", config.initChannel, Channel::Null, "a channel name") && words("mail", config.mail) &&
         flag("moreGames", config.moreGames) && flag("ysclBtn", config.ysclBtn) &&
         flag("showMail", config.showMail) && flag("showAdIcon", config.showAdIcon) &&
         flag("showExit", config.showExit) && flag("showLogout", config.showLogout) &&
         member("platform", config.platform, Platform::Null, "a platform name") &&
         flag("showSideCard", config.showSideCard) && whole("safeSize", config.safeSize) && entrance("entrance");
}

std::vector<bool> StringToBoolList(const std::string& input, char splitter) {
  std::vector<bool> list;
  // Without this, empty text would pass through the loop once and give one false entry instead of
  // an empty list.
  if (input.empty()) return list;
  std::string_view firstRefused;
  size_t refused = 0;
  size_t begin = 0;
  while (true) {
    const size_t end = input.find(splitter, begin);
    // For the last piece end is npos, which makes substr take the rest. "true_x_" splits into
    // "true", "x" and "", giving {true, false, false} with two refusals.
    const std::string_view piece = std::string_view(input).substr(begin, end == std::string::npos ? end : end - begin);
    std::string word(Trim(piece));
    // The unsigned char parameter matters because tolower is undefined for negative char values,
    // which bytes of non-ASCII text can be.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "true" || word == "false") {
      list.push_back(word == "true");
    } else {
      // Keeps a view of the untrimmed piece in input, not of word, which is gone after each pass.
      if (refused++ == 0) firstRefused = piece;
      list.push_back(false);
    }
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  // One line for the whole list, however many words are wrong.
  if (refused == 1) fw::LogError("无法将字符串 '" + Preview(firstRefused) + "' 转换为布尔值");
  if (refused > 1)
    fw::LogError(fmt::format("无法将字符串 '{}' 转换为布尔值 ({} of {} entries refused, each read as false)",
                             Preview(firstRefused), refused, list.size()));
  return list;
}

}  // namespace fareway
