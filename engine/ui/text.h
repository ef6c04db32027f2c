// A label. Line breaks are '\n' in the string. Best fit and the overflow modes are
// carried for the renderer; headless runs only keep the words.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"

namespace fw {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

class Text : public Graphic {
 public:
  Text() { color = {0.2f, 0.2f, 0.2f, 1}; }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool richText = true;
  bool bestFit = false;  // shrink between minFontSize and maxFontSize to fit the rectangle
  int minFontSize = 10;
  int maxFontSize = 40;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

  void SetText(std::string value) { text = std::move(value); }
  // The text split at its line breaks ("a\nb" is two lines; "" is one empty line).
  std::vector<std::string> Lines() const;
};

inline auto FwEnumNames(TextAnchor) {
  return std::array{std::pair{"UpperLeft", TextAnchor::UpperLeft},     std::pair{"UpperCenter", TextAnchor::UpperCenter},
                    std::pair{"UpperRight", TextAnchor::UpperRight},   std::pair{"MiddleLeft", TextAnchor::MiddleLeft},
                    std::pair{"MiddleCenter", TextAnchor::MiddleCenter}, std::pair{"MiddleRight", TextAnchor::MiddleRight},
                    std::pair{"LowerLeft", TextAnchor::LowerLeft},     std::pair{"LowerCenter", TextAnchor::LowerCenter},
                    std::pair{"LowerRight", TextAnchor::LowerRight}};
}
inline auto FwEnumNames(HorizontalOverflow) {
  return std::array{std::pair{"Wrap", HorizontalOverflow::Wrap}, std::pair{"Overflow", HorizontalOverflow::Overflow}};
}
inline auto FwEnumNames(VerticalOverflow) {
  return std::array{std::pair{"Truncate", VerticalOverflow::Truncate}, std::pair{"Overflow", VerticalOverflow::Overflow}};
}

}  // namespace fw
