#include "engine/core/json_parse.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace fw {

namespace {

using LimitedJson = nlohmann::json;

// The library's document builder, with the nesting counted on the way in: the first
// object or array one level too deep stops the parse.
class DepthLimitedBuilder {
 public:
  explicit DepthLimitedBuilder(LimitedJson& result) : dom_(result, /*allow_exceptions=*/false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(LimitedJson::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(LimitedJson::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(LimitedJson::number_float_t v, const LimitedJson::string_t& s) { return dom_.number_float(v, s); }
  bool string(LimitedJson::string_t& v) { return dom_.string(v); }
  bool binary(LimitedJson::binary_t& v) { return dom_.binary(v); }
  bool key(LimitedJson::string_t& v) { return dom_.key(v); }
  bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
  bool end_object() { return --depth_, dom_.end_object(); }
  bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
  bool end_array() { return --depth_, dom_.end_array(); }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ...",
    // without the reader's code and its line and column (the byte says where).
    std::string_view message = e.what();
    if (const size_t end = message.find("] "); message.starts_with("[json.exception") && end != message.npos)
      message.remove_prefix(end + 2);
    if (const size_t colon = message.find(": "); message.starts_with("parse error") && colon != message.npos)
      message.remove_prefix(colon + 2);
    constexpr size_t kMaxMessage = 200;  // the message quotes the last token, which may be most of the text
    error = fmt::format("not valid JSON at byte {}: {}", position, message.substr(0, kMaxMessage));
    return false;
  }

  std::string error;  // empty while the text is sound

 private:
  bool Deeper() {
    if (++depth_ <= kJsonMaxDepth) return true;
    error = fmt::format("nested deeper than {} levels", kJsonMaxDepth);
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<LimitedJson> dom_;
  size_t depth_ = 0;
};

std::optional<LimitedJson> ParseLimited(std::string_view text, JsonComments comments, std::string& error) {
  LimitedJson result;
  DepthLimitedBuilder builder(result);
  const bool ok = LimitedJson::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                                       comments == JsonComments::Allowed);
  if (ok && builder.error.empty()) return result;
  error = builder.error.empty() ? "not valid JSON" : builder.error;
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what, Log& log,
                                        JsonComments comments) {
  std::string error;
  auto value = ParseLimited(text, comments, error);
  if (!value) log.Error(fmt::format("{}: {}", what, error));
  return value;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what, JsonComments comments) {
  std::string error;
  auto value = ParseLimited(text, comments, error);
  if (!value) LogError(fmt::format("{}: {}", what, error));
  return value;
}

}  // namespace fw
