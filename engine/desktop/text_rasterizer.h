// Labels to pixels with SDL2_ttf: the game font opened once from memory at each
// pixel size in use, lines laid out by text_layout, drawn white (the renderer tints
// them) into one RGBA block, with an optional soft dark shadow under light text.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/desktop/font_locator.h"
#include "engine/desktop/text_layout.h"
#include "engine/desktop/ui_painter.h"

typedef struct _TTF_Font TTF_Font;

namespace fw {

struct TextPixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, straight alpha
  TextLayout layout;
};

class TextRasterizer {
 public:
  TextRasterizer() = default;
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // Opens the font; false with the reason when it cannot (the game then shows no text).
  bool Open(const FontChoice& font, std::string& error);
  bool IsOpen() const { return !bytes_.empty(); }
  const FontChoice& Font() const { return font_; }

  // The laid-out label (best fit, wrapping and truncation as asked); nothing for
  // text that draws no pixel.
  std::optional<TextPixels> Render(const TextRequest& request);
  TextLayout Layout(const TextRequest& request);
  FontMetrics Metrics();

 private:
  TTF_Font* At(int pixelSize);

  FontChoice font_;
  std::vector<uint8_t> bytes_;
  std::map<int, TTF_Font*> sizes_;
  std::vector<int> recent_;  // sizes by last use, newest last
  bool ttfStarted_ = false;
};

}  // namespace fw
