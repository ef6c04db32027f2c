// Line breaking and best fit, measured with a fake font: every byte of Latin text
// is half the pixel size wide, every CJK character a whole pixel size, and a line
// is 1.25 pixel sizes high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/desktop/text_layout.h"

namespace fw {
namespace {

FontMetrics FakeFont() {
  FontMetrics m;
  m.width = [](std::string_view text, int px) {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0xE0) {  // a three-byte character: CJK in these tests
        w += static_cast<float>(px);
        i += 3;
      } else {
        w += static_cast<float>(px) * 0.5f;
        i += 1;
      }
    }
    return w;
  };
  m.lineSkip = [](int px) { return static_cast<float>(px) * 1.25f; };
  return m;
}

struct WrapCase {
  const char* name;
  std::string text;
  float wrapWidth;  // at 10 px: Latin 5 px per byte, CJK 10 px per character
  std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereAReaderExpects) {
  const WrapCase& c = GetParam();
  const TextLayout layout = LayoutText(c.text, 10, c.wrapWidth, 1, FakeFont());
  EXPECT_EQ(layout.lines, c.lines);
  for (size_t i = 0; c.wrapWidth > 0 && i < layout.lines.size(); ++i) {
    EXPECT_LE(layout.widths[i], c.wrapWidth) << layout.lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Text, Wrapping,
    ::testing::Values(
        WrapCase{"words", "take the cab home", 50, {"take the", "cab home"}},
        WrapCase{"hard_breaks_kept", "a\n\nb", 0, {"a", "", "b"}},
        WrapCase{"no_wrap_width_keeps_lines_long", "take the cab home", 0, {"take the cab home"}},
        WrapCase{"long_word_split", "abcdefghijkl", 30, {"abcdef", "ghijkl"}},
        WrapCase{"cjk_breaks_between_characters", "开始游戏吧", 30, {"开始游", "戏吧"}},
        WrapCase{"closing_punctuation_stays", "领取金币，成功", 30, {"领取金", "币，成", "功"}},
        WrapCase{"mixed_scripts", "Time:100 秒", 45, {"Time:100", "秒"}},
        WrapCase{"trailing_spaces_do_not_count", "aaaa bbbb", 20, {"aaaa", "bbbb"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, LineHeightFollowsSpacing) {
  const TextLayout layout = LayoutText("a\nb\nc", 20, 0, 1.5f, FakeFont());
  EXPECT_FLOAT_EQ(layout.lineHeight, 20 * 1.25f * 1.5f);
  EXPECT_FLOAT_EQ(layout.Height(), 3 * 20 * 1.25f * 1.5f);
  EXPECT_FLOAT_EQ(layout.width, 10);
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  // "abcd" at n px: 2n wide, 1.25n high. A 100 x 40 box holds n = 32 (40 high) but not 33.
  const TextLayout fit = FitText("abcd", 10, 60, {100, 40}, false, 1, FakeFont());
  EXPECT_EQ(fit.pixelSize, 32);
  // Narrow instead of low: 2n <= 50 gives 25.
  EXPECT_EQ(FitText("abcd", 10, 60, {50, 400}, false, 1, FakeFont()).pixelSize, 25);
  // Nothing fits: the smallest size, still laid out.
  const TextLayout tiny = FitText("abcd", 10, 60, {5, 5}, false, 1, FakeFont());
  EXPECT_EQ(tiny.pixelSize, 10);
  EXPECT_EQ(tiny.lines.size(), 1u);
}

TEST(TextLayout, BestFitWithWrappingUsesMoreLinesBeforeShrinking) {
  // "aa bb" wraps into two lines at widths below 25 px per byte-pair.
  const TextLayout fit = FitText("aa bb", 8, 40, {20, 100}, true, 1, FakeFont());
  EXPECT_EQ(fit.lines.size(), 2u);
  EXPECT_EQ(fit.pixelSize, 20);  // "aa" at 20 px is exactly 20 wide
}

TEST(TextLayout, TruncationKeepsWholeLinesAndAtLeastTheFirst) {
  TextLayout layout = LayoutText("a\nb\nc\nd", 8, 0, 1, FakeFont());  // lines of 10 px
  TruncateLines(layout, 25);
  EXPECT_EQ(layout.lines, (std::vector<std::string>{"a", "b"}));
  TruncateLines(layout, 2);
  EXPECT_EQ(layout.lines, (std::vector<std::string>{"a"}));
}

TEST(TextLayout, RichTextTagsAreDropped) {
  const std::pair<std::string, std::string> cases[] = {
      {"<b>Win</b>", "Win"},
      {"<color=#FFC93C>+200</color> coins", "+200 coins"},
      {"<size=40>big</size>", "big"},
      {"a < b and c > d", "a < b and c > d"},  // not tags
      {"<unknown>x", "<unknown>x"},
      {"<b>unclosed", "unclosed"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(StripRichText(in), out) << in;
}

}  // namespace
}  // namespace fw
