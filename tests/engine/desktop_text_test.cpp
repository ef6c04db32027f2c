// Labels through SDL2_ttf: a real font (skipped where none is installed) gives
// pixels where the layout says, and a missing or broken font is refused in words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/desktop/font_locator.h"
#include "engine/desktop/text_rasterizer.h"

namespace fw {
namespace {

// Checks the label rasterizer from both ends: fonts it must refuse, then drawn text read back as
// raw pixels. The real-font tests get their font from this search, which takes the first candidate
// that covers Chinese and exists on disk; without one they are skipped. Since glyph shapes differ
// between fonts, the checks measure where the ink starts and ends and how large the block is, with
// a few pixels of slack, and never compare exact images.
std::optional<FontChoice> InstalledFont() {
  for (const FontChoice& c : FontCandidates()) {
    std::error_code ec;
    if (c.coversChinese && std::filesystem::is_regular_file(c.file, ec)) return c;
  }
  return std::nullopt;
}

// Columns [first, last] holding any visible pixel in rows [top, bottom).
std::pair<int, int> InkColumns(const TextPixels& p, int top, int bottom) {
  // These starting values are an empty range: a band without ink returns first = width and last =
  // -1, so last - first is negative and fails a minimum-width check.
  int first = p.width, last = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4 + 3] > 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST(TextRasterizer, MissingOrBrokenFontsAreRefusedByName) {
  TextRasterizer text;
  std::string error;
  EXPECT_FALSE(text.Open({"/nonexistent/font.ttf", 0, true}, error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);

  const auto broken = std::filesystem::temp_directory_path() / "fareway_broken_font.ttf";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before Open
  // reads them.
  std::ofstream(broken) << "this is not a font";
  EXPECT_FALSE(text.Open({broken, 0, true}, error));
  EXPECT_NE(error.find(broken.string()), std::string::npos);
  EXPECT_FALSE(text.IsOpen());
  TextRequest r;
  r.text = "Fareway";
  EXPECT_FALSE(text.Render(r).has_value());  // no font: no text, no crash
}

class RealFont : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto font = InstalledFont();
    // Skipping or failing in SetUp also keeps the test body from running, so no test renders
    // without an open font.
    if (!font) GTEST_SKIP() << "no CJK font installed";
    std::string error;
    ASSERT_TRUE(text.Open(*font, error)) << error;
  }
  TextRasterizer text;
};

TEST_F(RealFont, LatinAndChineseBothDraw) {
  for (const char* words : {"Fareway", "畅行出租"}) {
    TextRequest r;
    r.text = words;
    r.pixelSize = 32;
    const auto pixels = text.Render(r);
    ASSERT_TRUE(pixels.has_value()) << words;
    EXPECT_GE(pixels->height, 32);
    const auto [first, last] = InkColumns(*pixels, 0, pixels->height);
    EXPECT_GT(last - first, 60) << words;  // a word's worth of ink, not a blank or one box
  }
}

TEST_F(RealFont, LinesAreAlignedInsideTheBlock) {
  TextRequest r;
  r.text = "Passenger delivered\nWin";
  r.pixelSize = 24;
  r.align = TextAlign::Center;
  const auto pixels = text.Render(r);
  ASSERT_TRUE(pixels.has_value());
  // Both lines share one font and size, so the middle row separates them.
  const int half = pixels->height / 2;
  const auto [firstTop, lastTop] = InkColumns(*pixels, 0, half);
  const auto [firstLow, lastLow] = InkColumns(*pixels, half, pixels->height);
  EXPECT_NEAR((firstLow + lastLow) / 2.0, (firstTop + lastTop) / 2.0, 4);  // centred under the long line
  // Left alignment would start both lines at about the same column; the short one must be clearly
  // inset.
  EXPECT_GT(firstLow, firstTop + 20);

  r.align = TextAlign::Right;
  const auto right = text.Render(r);
  const auto [a, rightTop] = InkColumns(*right, 0, half);
  const auto [b, rightLow] = InkColumns(*right, half, right->height);
  EXPECT_NEAR(rightLow, rightTop, 3);
}

TEST_F(RealFont, BestFitShrinksIntoTheBoxAndWrappingKeepsToTheWidth) {
  TextRequest r;
  r.text = "Collect reward";
  r.bestFit = true;
  r.minPixelSize = 10;
  r.maxPixelSize = 80;
  r.box = {120, 40};
  const auto fit = text.Render(r);
  ASSERT_TRUE(fit.has_value());
  EXPECT_LE(fit->width, 122);
  EXPECT_LE(fit->layout.Height(), 40.5f);
  // Staying at the minimum of 10 would also fit the box, so this proves that a larger size was
  // looked for.
  EXPECT_GT(fit->layout.pixelSize, 10);

  TextRequest wrap;
  wrap.text = "Fareway keeps your progress on this device only.";
  wrap.pixelSize = 20;
  wrap.wrapWidth = 200;
  const auto block = text.Render(wrap);
  ASSERT_TRUE(block.has_value());
  EXPECT_LE(block->width, 202);
  EXPECT_GE(block->layout.lines.size(), 2u);
}

TEST_F(RealFont, LightTextCarriesADarkShadowDarkTextNone) {
  TextRequest r;
  r.text = "GAS";
  r.pixelSize = 40;
  auto darkPixels = [](const TextPixels& p) {
    size_t n = 0;
    // Soft glyph edges must keep the full text colour: white multiplied by an alpha of 80 would
    // give red 80 and count as dark even without a shadow.
    for (size_t i = 0; i < p.rgba.size(); i += 4)
      if (p.rgba[i + 3] > 60 && p.rgba[i] < 100) ++n;
    return n;
  };
  EXPECT_EQ(darkPixels(*text.Render(r)), 0u);
  r.shadow = true;
  EXPECT_GT(darkPixels(*text.Render(r)), 20u);
}

}  // namespace
}  // namespace fw
