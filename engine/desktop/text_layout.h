// Breaking a label into lines before it is drawn: hard breaks at '\n', wrapping at
// spaces and between CJK characters (never before closing punctuation), words
// longer than the line split where they must; best fit picks the largest size
// whose lines fit the box. Widths come from a measuring function, so this runs
// and is tested without a font.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace fw {

struct FontMetrics {
  std::function<float(std::string_view text, int pixelSize)> width;
  std::function<float(int pixelSize)> lineSkip;  // baseline to baseline
};

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<float> widths;
  int pixelSize = 0;
  float lineHeight = 0;  // line skip times line spacing
  float width = 0;       // of the widest line
  float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// wrapWidth <= 0: only the hard breaks.
TextLayout LayoutText(std::string_view text, int pixelSize, float wrapWidth, float lineSpacing,
                      const FontMetrics& metrics);

// The largest size from maxSize down to minSize whose layout fits box (wrapping at
// box.x when wrap is set); minSize's layout when none fits.
TextLayout FitText(std::string_view text, int minSize, int maxSize, Vector2 box, bool wrap, float lineSpacing,
                   const FontMetrics& metrics);

// Keeps the lines that fit maxHeight (at least the first).
void TruncateLines(TextLayout& layout, float maxHeight);

// The words without markup: <b>, <i>, <size=..>, <color=..> and their closing tags go.
std::string StripRichText(std::string_view text);

}  // namespace fw
