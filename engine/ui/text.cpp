/*
 * Splits a label's string into lines and registers its fields by name for reflection.
 */
#include "engine/ui/text.h"

#include "engine/scene/reflect.h"

namespace fw {

std::vector<std::string> Text::Lines() const {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  // The rest after the last break is a line too, even when empty: "a\n" gives "a" and "". Here
  // start may equal the length, which substr accepts by returning an empty string.
  lines.push_back(text.substr(start));
  return lines;
}

FW_REGISTER_COMPONENT(Text, Graphic) {
  t.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("richText", &Text::richText)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Field("maxFontSize", &Text::maxFontSize)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow);
}

}  // namespace fw
