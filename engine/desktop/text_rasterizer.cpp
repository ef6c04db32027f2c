/*
 * Turns a label into one RGBA block of white glyphs with an optional dark shadow. Open reads the
 * font file into bytes_ and has to succeed first; At opens that memory at the pixel size asked for
 * and keeps a small cache. Layout measures through the callbacks from Metrics, which go back to
 * At, and Render draws the lines, merges their coverage and composes the shadow. Asking At for a
 * new size may close another font, so a TTF_Font pointer must not be kept across such a call.
 */
#include "engine/desktop/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace fw {

namespace {

constexpr size_t kOpenSizes = 16;             // fonts kept open, one per pixel size
constexpr size_t kMaxFontBytes = 64u << 20;   // a font file larger than this is not a font we use
constexpr int kMinPixels = 4, kMaxPixels = 400;
constexpr float kMaxBlockHeight = 8192;       // taller blocks lose their last lines (GL texture limits)

}  // namespace

// Fonts close before TTF_Quit shuts down their library, and while bytes_, which they read from, is
// still alive.
TextRasterizer::~TextRasterizer() {
  for (auto& [px, font] : sizes_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

bool TextRasterizer::Open(const FontChoice& font, std::string& error) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error = std::string("the font library does not start: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  std::ifstream in(font.file, std::ios::binary);
  if (!in) {
    error = "cannot read the font file " + font.file.string();
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The upper bound also keeps the size within the int that At passes to SDL.
  if (bytes.empty() || bytes.size() > kMaxFontBytes) {
    error = "the font file " + font.file.string() + " is empty or too large";
    return false;
  }
  bytes_ = std::move(bytes);
  font_ = font;
  // Opening one size proves that the bytes are a font. On failure bytes_ is emptied again, so
  // IsOpen answers false.
  if (!At(16)) {
    error = "the font file " + font.file.string() + " is not a font SDL_ttf reads: " + TTF_GetError();
    bytes_.clear();
    return false;
  }
  return true;
}

TTF_Font* TextRasterizer::At(int pixelSize) {
  if (bytes_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  // Done before the lookup, so that a cache hit counts as a use too.
  std::erase(recent_, pixelSize);
  recent_.push_back(pixelSize);
  if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
  // The stream reads bytes_ in place, without a copy. The argument 1 makes SDL_ttf close the
  // stream, even when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, font_.faceIndex) : nullptr;
  if (!font) {
    // Takes back the entry pushed above, so recent_ and sizes_ keep holding the same sizes.
    recent_.pop_back();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  sizes_[pixelSize] = font;
  // The size just opened is last in recent_, so the font returned below is not the one evicted.
  while (sizes_.size() > kOpenSizes) {
    const int oldest = recent_.front();
    recent_.erase(recent_.begin());
    TTF_CloseFont(sizes_[oldest]);
    sizes_.erase(oldest);
  }
  return font;
}

FontMetrics TextRasterizer::Metrics() {
  FontMetrics m;
  // Looks the font up by size at every call, since best fit may try enough sizes to evict one. The
  // lambdas capture this and must not outlive the rasterizer.
  m.width = [this](std::string_view text, int px) -> float {
    TTF_Font* font = At(px);
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    const std::string copy(text);
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
  };
  m.lineSkip = [this](int px) -> float {
    TTF_Font* font = At(px);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(px);
  };
  return m;
}

TextLayout TextRasterizer::Layout(const TextRequest& r) {
  std::string text(r.text);
  std::replace(text.begin(), text.end(), '\t', ' ');
  const FontMetrics metrics = Metrics();
  // In best fit wrapWidth is merely a switch: FitText wraps at box.x.
  TextLayout layout = r.bestFit ? FitText(text, r.minPixelSize, r.maxPixelSize, r.box, r.wrapWidth > 0,
                                          r.lineSpacing, metrics)
                                : LayoutText(text, r.pixelSize, r.wrapWidth, r.lineSpacing, metrics);
  if (r.truncate && r.box.y > 0) TruncateLines(layout, r.box.y);
  // Stops a line short of the limit, leaving room for the shadow and for a font taller than its
  // line step.
  if (layout.Height() > kMaxBlockHeight) TruncateLines(layout, kMaxBlockHeight - layout.lineHeight);
  return layout;
}

std::optional<TextPixels> TextRasterizer::Render(const TextRequest& request) {
  TextPixels out;
  out.layout = Layout(request);
  // Fetched after Layout, whose measuring may evict fonts; nothing below calls At again.
  TTF_Font* font = At(out.layout.pixelSize);
  if (!font) return std::nullopt;

  std::vector<SDL_Surface*> lines;
  int widest = 0;
  for (const std::string& line : out.layout.lines) {
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    lines.push_back(rgba);
    if (rgba) widest = std::max(widest, rgba->w);
  }
  if (widest == 0) {
    for (SDL_Surface* s : lines)
      if (s) SDL_FreeSurface(s);
    return std::nullopt;
  }

  const int shadow = request.shadow ? std::max(1, static_cast<int>(std::lround(out.layout.pixelSize / 16.0))) : 0;
  const int fontHeight = TTF_FontHeight(font);
  const float step = out.layout.lineHeight;
  const int n = static_cast<int>(lines.size());
  out.width = widest + shadow;
  // A font taller than the line step needs extra rows: step 20, 3 lines and font height 24 take 40
  // + 24 = 64, not 60.
  out.height = std::max(static_cast<int>(std::lround(step * static_cast<float>(n - 1))) + fontHeight,
                        static_cast<int>(std::lround(step * static_cast<float>(n)))) + shadow;
  std::vector<uint8_t> glyph(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);

  for (int i = 0; i < n; ++i) {
    SDL_Surface* s = lines[static_cast<size_t>(i)];
    if (!s) continue;
    const int x0 = request.align == TextAlign::Left     ? 0
                   : request.align == TextAlign::Center ? (widest - s->w) / 2
                                                        : widest - s->w;
    const int y0 = static_cast<int>(std::lround(step * static_cast<float>(i)));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && y0 + y < out.height; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      for (int x = 0; x < s->w && x0 + x < out.width; ++x) {
        uint8_t& g = glyph[static_cast<size_t>(y0 + y) * static_cast<size_t>(out.width) + static_cast<size_t>(x0 + x)];
        // RGBA32 names a byte order, so byte 3 is alpha on any machine. Where tight spacing makes
        // lines overlap, the stronger coverage wins.
        g = std::max(g, row[x * 4 + 3]);
      }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }

  // White glyphs over their own shadow, a little below and to the right.
  out.rgba.assign(glyph.size() * 4, 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x);
      const float g = glyph[i] / 255.0f;
      float s = 0;
      if (shadow && x >= shadow && y >= shadow)
        s = 0.45f * glyph[static_cast<size_t>(y - shadow) * static_cast<size_t>(out.width) + static_cast<size_t>(x - shadow)] /
            255.0f;
      // Glyph g over black shadow s, as straight alpha: g 0.5 and s 0.45 give a = 0.725 and white
      // = 0.69, stored as 185 and 176.
      const float a = g + s * (1 - g);
      const float white = a > 0 ? g / a : 1;
      uint8_t* p = &out.rgba[i * 4];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(white * 255));
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  return out;
}

}  // namespace fw
