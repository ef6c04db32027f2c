/*
 * Helpers that shorten, trim and parse host texts and word one error, without logging anything
 * themselves.
 */
#include "host/host_text.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fareway {

std::string Preview(std::string_view text) {
  constexpr size_t kMax = 48;
  return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

std::string_view Trim(std::string_view s) {
  // The cast matters: isspace is undefined for negative chars, which UTF-8 bytes can be.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars accepts '-' but not '+'.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses "12a", whose end is not reached, and numbers too large for int.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string NotAnObject(const nlohmann::json& value) {
  return fmt::format("a JSON {} instead of an object", value.type_name());
}

}  // namespace fareway
