// Turns the UI model into a draw list: every root canvas in draw order, each tree
// depth first (so later siblings cover earlier ones), images with their display
// colour, sprite and fill, texts as rendered blocks placed by their alignment,
// alphas multiplied by the fade groups above, scroll views cut to their viewport.
//
// Plain-colour images are drawn as plates: softly rounded corners and a faint
// light-from-above shading (backdrops and bands across the screen stay square), buttons get a soft
// shadow, light text gets a thin dark shadow. That is the game's look; sprites are
// drawn as they are.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/ui_draw_list.h"
#include "engine/ui/text.h"

namespace fw {

class Canvas;
class GameObject;
class Sprite;

enum class TextAlign { Left, Center, Right };

struct TextRequest {
  std::string_view text;
  int pixelSize = 14;
  float lineSpacing = 1;
  float wrapWidth = 0;  // pixels; 0: hard breaks only
  TextAlign align = TextAlign::Left;
  bool bestFit = false;
  int minPixelSize = 10, maxPixelSize = 40;
  Vector2 box{0, 0};  // the label's rectangle in pixels (best fit and truncation)
  bool truncate = false;
  bool shadow = false;
};

struct TextImage {
  uint32_t texture = 0;
  Vector2 size{0, 0};  // pixels
};

// The textures the painter places: rendered labels and uploaded sprites.
class UiTextures {
 public:
  virtual ~UiTextures() = default;
  virtual std::optional<TextImage> Text(const TextRequest& request) = 0;
  virtual uint32_t SpriteTexture(const std::shared_ptr<const Sprite>& sprite) = 0;
};

class UiPainter {
 public:
  explicit UiPainter(UiTextures& textures) : textures_(textures) {}

  // Canvases as UiSystem::CanvasesInDrawOrder gives them, laid out (UiSystem::Layout).
  void PaintCanvases(const std::vector<Canvas*>& canvases, UiDrawList& out);
  void PaintCanvas(const Canvas& canvas, UiDrawList& out);

 private:
  struct Space;
  void Visit(const GameObject* object, const Matrix4& toCanvas, float alpha, const Space& space, UiDrawList& out);
  void PaintImage(const class Image& image, const Matrix4& toCanvas, float alpha, const Space& space,
                  UiDrawList& out);
  void PaintText(const class Text& text, const Matrix4& toCanvas, float alpha, const Space& space, UiDrawList& out);

  UiTextures& textures_;
  std::vector<const GameObject*> clipViews_;  // viewports of the scroll views being visited
};

}  // namespace fw
