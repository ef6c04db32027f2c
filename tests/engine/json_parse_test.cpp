// The JSON reader every door uses: nesting up to the limit is read, one level more is
// refused before anything is built, and a syntax error names the parser's reason and
// the byte where it stopped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"

namespace fw {
namespace {

// depth arrays around 1: Nested(2) is [[1]].
std::string Nested(size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }
// depth objects: {"a":{"a":1}} for 2.
std::string NestedObjects(size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += R"({"a":)";
  return text + "1" + std::string(depth, '}');
}

std::string LongList(size_t n) {
  std::string text = "[0";
  for (size_t i = 1; i < n; ++i) text += ",0";
  return text + "]";
}

struct JsonCase {
  std::string text;
  const char* error;  // part of the error line, or null when the text is read
};

TEST(ParseJsonTest, NestingUpToTheLimitIsReadDeeperIsRefused) {
  const std::vector<JsonCase> cases = {
      {Nested(kJsonMaxDepth), nullptr},
      {NestedObjects(kJsonMaxDepth), nullptr},
      {Nested(kJsonMaxDepth + 1), "doc: nested deeper than 64 levels"},
      {NestedObjects(kJsonMaxDepth + 1), "doc: nested deeper than 64 levels"},
      {R"({"channelName": )" + Nested(80000) + "}", "doc: nested deeper than 64 levels"},
      {std::string(1 << 20, '['), "doc: nested deeper than 64 levels"},  // unclosed: the depth stops it first
      {LongList(50000), nullptr},  // large but shallow
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    Log log;
    auto lines = std::make_shared<MemoryLogSink>();
    log.AddSink(lines);
    const auto value = ParseJson(c.text, "doc", log);
    if (!c.error) {
      EXPECT_TRUE(value);
      EXPECT_TRUE(lines->Lines().empty());
      continue;
    }
    EXPECT_FALSE(value);
    ASSERT_EQ(lines->Lines().size(), 1u);
    EXPECT_EQ(lines->Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(lines->Lines()[0].text, c.error);
  }
  const auto deepest = ParseJson(Nested(kJsonMaxDepth), "doc");
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->dump(), Nested(kJsonMaxDepth));
}

TEST(ParseJsonTest, ASyntaxErrorNamesTheParsersReasonAndTheByte) {
  const std::vector<JsonCase> cases = {
      {R"({"a": })", "doc: not valid JSON at byte 7: syntax error"},
      {"1e400", "doc: not valid JSON at byte 5: number overflow parsing '1e400'"},
      {"{\"a\": \"\xff\"}", "doc: not valid JSON at byte 8: syntax error "
                            "while parsing value - invalid string: ill-formed UTF-8 byte"},
      {"{} {}", "doc: not valid JSON at byte 4: "},
      {"", "doc: not valid JSON at byte 1: "},
      {"[1] // note", "doc: not valid JSON at byte 5: "},
  };
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.text);
    Log log;
    auto lines = std::make_shared<MemoryLogSink>();
    log.AddSink(lines);
    EXPECT_FALSE(ParseJson(c.text, "doc", log));
    ASSERT_EQ(lines->Lines().size(), 1u);
    EXPECT_TRUE(lines->Lines()[0].text.starts_with(c.error)) << lines->Lines()[0].text;
  }
  Log log;
  const auto commented = ParseJson("[1, /* two */ 2] // note", "doc", log, JsonComments::Allowed);
  ASSERT_TRUE(commented);
  EXPECT_EQ(*commented, nlohmann::json::parse("[1, 2]"));
}

}  // namespace
}  // namespace fw
