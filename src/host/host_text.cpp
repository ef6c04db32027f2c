#include "host/host_text.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fareway {

namespace {

// Reads a text through without keeping anything, to learn where and why it is no JSON.
struct JsonFaultFinder final : nlohmann::json_sax<nlohmann::json> {
  size_t byte = 0;
  std::string message;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) override {
    byte = position;
    message = e.what();
    return false;
  }
};

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
// without the reader's codes and its line and column (the byte says where).
std::string_view ReaderMessage(std::string_view what) {
  if (const size_t end = what.find("] "); what.starts_with("[json.exception.") && end != std::string_view::npos)
    what.remove_prefix(end + 2);
  if (const size_t colon = what.find(": "); what.starts_with("parse error") && colon != std::string_view::npos)
    what.remove_prefix(colon + 2);
  // The message quotes the token it read last, which may be most of a long text.
  constexpr size_t kMaxMessage = 200;
  return what.substr(0, kMaxMessage);
}

}  // namespace

std::string Preview(std::string_view text) {
  constexpr size_t kMax = 48;
  return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string NoJsonObjectReason(std::string_view text, const nlohmann::json& parsed, bool comments) {
  if (!parsed.is_discarded()) return fmt::format("a JSON {} instead of an object", parsed.type_name());
  JsonFaultFinder finder;
  if (nlohmann::json::sax_parse(text, &finder, nlohmann::json::input_format_t::json, /*strict=*/true, comments))
    return "not valid JSON";
  return fmt::format("not valid JSON at byte {}: {}", finder.byte, ReaderMessage(finder.message));
}

}  // namespace fareway
