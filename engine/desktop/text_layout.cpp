/*
 * Breaks UTF-8 text into lines, measuring through the caller's FontMetrics. LayoutText takes one
 * paragraph per newline, has Pieces cut it where a line may break, and fills lines greedily;
 * SplitLong cuts pieces that are too wide on their own. FitText repeats that layout at different
 * sizes to find the largest that fits a box. TruncateLines shortens a finished layout, and
 * StripRichText removes known markup from a string. Both cutters step with Decode, so they advance
 * by whole code points.
 */
#include "engine/desktop/text_layout.h"

#include <algorithm>
#include <cstdint>

namespace fw {

namespace {

// One code point of UTF-8 starting at i; its length in bytes (1 for bad bytes).
char32_t Decode(std::string_view s, size_t i, size_t& length) {
  const auto c = static_cast<unsigned char>(s[i]);
  // Takes the low six bits of a following byte without checking that it is a continuation byte.
  // The bytes E4 B8 AD give 0x4000, 0xE00 and 0x2D, together U+4E2D. A sequence cut off by the end
  // of the string falls through to length 1, so callers still move forward.
  auto cont = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) & 0x3Fu : 0u; };
  if (c < 0x80) {
    length = 1;
    return c;
  }
  if ((c >> 5) == 0x6 && i + 1 < s.size()) {
    length = 2;
    return (static_cast<char32_t>(c & 0x1F) << 6) | cont(1);
  }
  if ((c >> 4) == 0xE && i + 2 < s.size()) {
    length = 3;
    return (static_cast<char32_t>(c & 0x0F) << 12) | (cont(1) << 6) | cont(2);
  }
  if ((c >> 3) == 0x1E && i + 3 < s.size()) {
    length = 4;
    return (static_cast<char32_t>(c & 0x07) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
  }
  length = 1;
  return c;
}

// Scripts written without spaces: a line may break next to any of their characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation stays with the character before it.
bool NoBreakBefore(char32_t c) {
  // This overrides BreaksAnywhere: the full-width comma U+FF0C is in its ranges too, so a line may
  // break after it but not before it.
  switch (c) {
    case U'，': case U'。': case U'、': case U'！': case U'？': case U'；': case U'：': case U'）':
    case U'」': case U'』': case U'】': case U'》': case U'…': case U'·': case U'～':
    case U',': case U'.': case U'!': case U'?': case U';': case U':': case U')':
      return true;
    default:
      return false;
  }
}

// A paragraph cut into pieces that may each start a line; a piece keeps its
// trailing spaces, which do not count when it ends a line.
std::vector<std::string_view> Pieces(std::string_view p) {
  std::vector<std::string_view> out;
  size_t start = 0, i = 0;
  bool prevSpace = false, prevAnywhere = false;
  while (i < p.size()) {
    size_t len = 1;
    const char32_t c = Decode(p, i, len);
    const bool space = c == U' ' || c == U'\t';
    const bool anywhere = BreaksAnywhere(c);
    // A space never starts a new piece, which keeps it at the end of the one before. "ab  cd, ef"
    // becomes "ab  ", "cd, " and "ef".
    const bool breakHere = i > start && !space && !NoBreakBefore(c) && (prevSpace || anywhere || prevAnywhere);
    if (breakHere) {
      out.push_back(p.substr(start, i - start));
      start = i;
    }
    prevSpace = space;
    prevAnywhere = anywhere;
    i += len;
  }
  // An empty paragraph still gives one empty piece.
  if (start < p.size() || out.empty()) out.push_back(p.substr(start));
  return out;
}

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits a piece wider than the line into runs of characters that fit (at least one each).
std::vector<std::string_view> SplitLong(std::string_view piece, int px, float wrap, const FontMetrics& m) {
  std::vector<std::string_view> out;
  size_t start = 0, i = 0;
  while (i < piece.size()) {
    size_t len = 1;
    Decode(piece, i, len);
    // The i > start test lets a single character through even when it is wider than the line, so
    // no run is empty. With 10 pixel characters and a wrap of 25, "abcde" gives "ab", "cd" and
    // "e".
    if (i > start && m.width(TrimEnd(piece.substr(start, i + len - start)), px) > wrap) {
      out.push_back(piece.substr(start, i - start));
      start = i;
    }
    i += len;
  }
  if (start < piece.size()) out.push_back(piece.substr(start));
  return out;
}

}  // namespace

// A wrapWidth of 0 or less turns wrapping off. Each newline starts another line, so empty text
// gives one empty line and "a\n" gives two.
TextLayout LayoutText(std::string_view text, int pixelSize, float wrapWidth, float lineSpacing,
                      const FontMetrics& metrics) {
  TextLayout layout;
  layout.pixelSize = pixelSize;
  layout.lineHeight = metrics.lineSkip(pixelSize) * (lineSpacing > 0 ? lineSpacing : 1);
  auto finish = [&](std::string line) {
    const std::string_view trimmed = TrimEnd(line);
    const float w = trimmed.empty() ? 0 : metrics.width(trimmed, pixelSize);
    layout.lines.emplace_back(trimmed);
    layout.widths.push_back(w);
    layout.width = std::max(layout.width, w);
  };

  size_t from = 0;
  while (true) {
    const size_t nl = text.find('\n', from);
    std::string_view paragraph = text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
    // Drops the carriage return of a CRLF line end, which would otherwise be measured and kept.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (wrapWidth <= 0) {
      finish(std::string(paragraph));
    } else {
      std::string line;
      float lineWidth = 0;  // of the pieces so far, trailing spaces included
      for (std::string_view piece : Pieces(paragraph)) {
        std::vector<std::string_view> parts{piece};
        if (metrics.width(TrimEnd(piece), pixelSize) > wrapWidth) parts = SplitLong(piece, pixelSize, wrapWidth, metrics);
        for (std::string_view part : parts) {
          const float visible = metrics.width(TrimEnd(part), pixelSize);
          // Trailing spaces may hang over the edge. With 10 pixel characters and a wrap of 50, "ab
          // " takes 30 and "cd " adds a visible 20, so it fits; lineWidth then becomes 60 and the
          // next visible piece starts a new line.
          if (!line.empty() && lineWidth + visible > wrapWidth) {
            finish(std::move(line));
            // A moved-from string has no promised content, so it is emptied before reuse.
            line.clear();
            lineWidth = 0;
          }
          line += part;
          lineWidth += metrics.width(part, pixelSize);
        }
      }
      finish(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    from = nl + 1;
  }
  return layout;
}

TextLayout FitText(std::string_view text, int minSize, int maxSize, Vector2 box, bool wrap, float lineSpacing,
                   const FontMetrics& metrics) {
  minSize = std::max(minSize, 1);
  maxSize = std::max(maxSize, minSize);
  auto layoutAt = [&](int px) { return LayoutText(text, px, wrap ? box.x : 0, lineSpacing, metrics); };
  auto fits = [&](const TextLayout& l) { return l.Height() <= box.y + 0.5f && l.width <= box.x + 0.5f; };
  // Larger sizes take more room, so the largest size that fits is found by halving.
  TextLayout best = layoutAt(minSize);
  // When even the smallest size is too big, its layout is returned anyway, and the caller gets
  // text that overflows the box.
  if (!fits(best)) return best;
  int lo = minSize, hi = maxSize;
  while (lo < hi) {
    // Rounding up keeps the loop moving: with lo 10 and hi 11, rounding down would try 10 forever.
    // From 10 to 20 with 13 the largest fit, it tries 15, 12, 13 and 14; best always matches lo.
    const int mid = (lo + hi + 1) / 2;
    TextLayout candidate = layoutAt(mid);
    if (fits(candidate)) {
      lo = mid;
      best = std::move(candidate);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

void TruncateLines(TextLayout& layout, float maxHeight) {
  if (layout.lineHeight <= 0) return;
  const auto fit = static_cast<size_t>(std::max(1.0f, (maxHeight + 0.5f) / layout.lineHeight));
  if (layout.lines.size() <= fit) return;
  layout.lines.resize(fit);
  layout.widths.resize(fit);
  // The widest line may have been cut, so the width is taken again from those left.
  layout.width = *std::max_element(layout.widths.begin(), layout.widths.end());
}

std::string StripRichText(std::string_view text) {
  static constexpr std::string_view kTags[] = {"b", "i", "size", "color"};
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        const std::string_view name = tag.substr(0, tag.find('='));
        // Names must match exactly, including case; other tags stay as text. In "1 < 2 <b>x" the
        // first "<" pairs with the ">" of the tag, matches no name and is copied alone, so the
        // scan still finds "<b>" later.
        if (std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
          i = close + 1;
          continue;
        }
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace fw
