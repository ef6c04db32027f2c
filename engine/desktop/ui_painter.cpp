/*
 * Walks the object trees of canvases and turns images and texts into quads in a UiDrawList.
 * PaintCanvas sets up the mapping to the screen; Visit goes down the tree with the matrix to
 * canvas space and the fade alpha, painting an object's components before its children, so
 * children lie on top. Scroll views met on the way note their viewport in clipViews_, and Visit
 * clips the children of that object. PaintImage and PaintText work in local units and reach pixels
 * through Space.
 */
#include "engine/desktop/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/desktop/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace fw {

// How canvas space (origin at the canvas centre, y up, canvas units) lands on the screen.
struct UiPainter::Space {
  float scale = 1;
  Vector2 rootMin{0, 0};
  float rootHeight = 0;
  Vector2 canvasSize{0, 0};

  // With rootMin (-400, -300), rootHeight 600 and scale 2, canvas point (0, 0) lands on (800, 600)
  // and the upper-left (-400, 300) on (0, 0).
  Vector2 ToScreen(const Matrix4& toCanvas, Vector2 local) const {
    const Vector4 c = toCanvas * Vector4(local.x, local.y, 0, 1);
    return {(c.x - rootMin.x) * scale, (rootHeight - (c.y - rootMin.y)) * scale};
  }
  // Here y is up, so the order is lower-left, lower-right, upper-right, upper-left, as UiDrawList
  // takes it.
  std::array<Vector2, 4> Corners(const Matrix4& toCanvas, const Rect& r) const {
    return {ToScreen(toCanvas, r.Min()), ToScreen(toCanvas, {r.XMax(), r.YMin()}), ToScreen(toCanvas, r.Max()),
            ToScreen(toCanvas, {r.XMin(), r.YMax()})};
  }
};

namespace {

constexpr float kPlateShading = 0.07f;

float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Vector4 ToVec(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The groups on this object alone: their alpha product, and whether one starts afresh.
float GroupAlpha(const GameObject* o, float inherited) {
  // With inherited 0.5 and own groups of 0.8 and 0.5 the result is 0.2, or 0.4 if either ignores
  // its parents. Without an enabled group inherited passes through.
  float own = 1;
  bool fresh = false;
  for (const auto& c : o->Components()) {
    const auto* g = dynamic_cast<const FadeGroup*>(c.get());
    if (!g || !g->Enabled()) continue;
    own *= g->Alpha();
    fresh = fresh || g->ignoreParentGroups;
  }
  return fresh ? own : inherited * own;
}

// A rotated viewport clips to these upright bounds, since a scissor rectangle cannot turn.
Rect BoundingBox(const std::array<Vector2, 4>& corners) {
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Inflate(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect AspectFit(const Rect& r, Vector2 spriteSize) {
  // Empty sizes come back unchanged, which avoids dividing by zero below. A square sprite in a 200
  // by 100 rectangle becomes 100 by 100, moved in by 50.
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = spriteSize.x / spriteSize.y;
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
  }
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// The sprite's shape grown to cover the whole rectangle, centred on it.
Rect AspectEnvelope(const Rect& r, Vector2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = spriteSize.x / spriteSize.y;
  // The opposite choice to AspectFit: a square sprite in 200 by 100 becomes 200 by 200, reaching
  // 50 past the top and bottom.
  if (r.width / r.height > aspect) {
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
  }
  const float w = r.height * aspect;
  return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

}  // namespace

void UiPainter::PaintCanvases(const std::vector<Canvas*>& canvases, UiDrawList& out) {
  for (const Canvas* canvas : canvases) PaintCanvas(*canvas, out);
}

void UiPainter::PaintCanvas(const Canvas& canvas, UiDrawList& out) {
  const RectTransform* root = canvas.GetRectTransform();
  const GameObject* object = canvas.GetGameObject();
  if (!root || !object->ActiveInHierarchy()) return;
  Space space;
  space.scale = canvas.ScaleFactor();
  const Rect rootRect = root->LocalRect();
  space.rootMin = rootRect.Min();
  space.rootHeight = rootRect.height;
  space.canvasSize = rootRect.Size();
  // Starts from the groups above the canvas; Visit applies the canvas object's own, which would
  // otherwise count twice.
  const float alpha = object->Parent() ? FadeGroup::EffectOn(object->Parent()).alpha : 1.0f;
  clipViews_.clear();
  // Identity makes the root's local space the canvas space; its own local matrix is left out.
  Visit(object, Matrix4(1.0f), alpha, space, out);
}

void UiPainter::Visit(const GameObject* o, const Matrix4& toCanvas, float inherited, const Space& space,
                      UiDrawList& out) {
  if (!o->ActiveInHierarchy() || o->IsDestroyPending()) return;
  const float alpha = GroupAlpha(o, inherited);
  // Null without a RectTransform: such an object paints nothing, but its children are still
  // visited. The static_casts in PaintImage and PaintText rely on the checks below.
  const auto* rt = dynamic_cast<const RectTransform*>(o->GetTransform());

  for (const auto& c : o->Components()) {
    if (!c->Enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      if (rt) PaintImage(*image, toCanvas, alpha, space, out);
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      if (rt) PaintText(*text, toCanvas, alpha, space, out);
    } else if (const auto* scroll = dynamic_cast<const ScrollView*>(c.get())) {
      const RectTransform* view = scroll->viewport.Get();
      // Without a viewport the scroll view clips its own object. The entry works for this object
      // or one further down, whose check is still to come.
      clipViews_.push_back(view ? view->GetGameObject() : o);
    }
  }

  const bool clips = rt && std::find(clipViews_.begin(), clipViews_.end(), o) != clipViews_.end();
  // Pushed after the object's own components, so a viewport's background is not cut, just its
  // children.
  if (clips) out.PushClip(BoundingBox(space.Corners(toCanvas, rt->LocalRect())));
  for (const auto& child : o->Children())
    Visit(child.get(), toCanvas * child->GetTransform()->LocalMatrix(), alpha, space, out);
  if (clips) out.PopClip();
}

void UiPainter::PaintImage(const Image& image, const Matrix4& toCanvas, float alpha, const Space& space,
                           UiDrawList& out) {
  const auto* rt = static_cast<const RectTransform*>(image.GetTransform());
  Rect rect = rt->LocalRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  const Color color = image.DisplayColor();
  const float a = color.a * alpha;
  // 0.002 is about half a step of an 8-bit channel, too little to see.
  if (a <= 0.002f) return;

  if (image.sprite) {
    // preserveAspect wins when both are set. FilledShape is in fractions, so it follows the
    // adjusted rectangle.
    if (image.preserveAspect) rect = AspectFit(rect, image.sprite->Size());
    else if (image.envelopeAspect) rect = AspectEnvelope(rect, image.sprite->Size());
    const uint32_t texture = textures_.SpriteTexture(image.sprite);
    out.AddFractionTriangles(space.Corners(toCanvas, rect), image.FilledShape(), ToVec(color, alpha), texture);
    return;
  }

  const std::array<Vector2, 4> corners = space.Corners(toCanvas, rect);
  // Measured on screen after rotation and scale, because the plate's radius is in pixels.
  const float w = glm::length(corners[1] - corners[0]), h = glm::length(corners[3] - corners[0]);
  // Backdrops and bands that span the screen stay square (their corners would sit
  // on the screen's edge); everything else is a plate.
  const bool backdrop = rect.width >= space.canvasSize.x * 0.95f || rect.height >= space.canvasSize.y * 0.95f;
  PlateStyle plate;
  plate.shading = kPlateShading;
  // At scale 1 a 200 by 50 plate gets radius 10, and a 300 by 120 one 16 rather than 24.
  if (!backdrop) plate.radius = std::min(std::min(w, h) * 0.2f, 16 * space.scale);

  // Buttons stand on a soft shadow, so they read as things to press.
  if (!backdrop && a > 0.6f && image.GetComponent<Button>()) {
    // The same width in pixels and in canvas units: 14 and 7 at scale 2. The shadow is grown by it
    // and fades inward over it, so before the downward shift it reaches full strength at the
    // plate's edge.
    const float soft = 7 * space.scale;
    const float units = soft / std::max(space.scale, 1e-3f);
    Rect shadowRect = Inflate(rect, units);
    shadowRect.y -= 4;  // canvas units, downward
    PlateStyle shadow;
    shadow.radius = plate.radius + soft;
    shadow.softness = soft;
    out.AddFractionTriangles(space.Corners(toCanvas, shadowRect), image.FilledShape(), {0, 0, 0, 0.22f * a}, 0,
                             shadow);
  }
  out.AddFractionTriangles(corners, image.FilledShape(), ToVec(color, alpha), 0, plate);
}

void UiPainter::PaintText(const Text& text, const Matrix4& toCanvas, float alpha, const Space& space,
                          UiDrawList& out) {
  if (text.text.empty()) return;
  const Color color = text.DisplayColor();
  const float a = color.a * alpha;
  if (a <= 0.002f) return;
  const auto* rt = static_cast<const RectTransform*>(text.GetTransform());
  const Rect rect = rt->LocalRect();

  const std::string words = text.richText ? StripRichText(text.text) : text.text;
  TextRequest request;
  request.text = words;
  // Glyphs are rasterized at their screen size rather than stretched: 18 units at scale 1.5 give
  // 27 pixels.
  request.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * space.scale)));
  request.lineSpacing = text.lineSpacing;
  request.box = rect.Size() * space.scale;
  request.wrapWidth = text.horizontalOverflow == HorizontalOverflow::Wrap ? request.box.x : 0;
  // Alignment counts row by row: 5 is column 2 and row 1, right and middle.
  const int column = static_cast<int>(text.alignment) % 3;
  const int row = static_cast<int>(text.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  request.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  request.bestFit = text.bestFit;
  request.minPixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.minFontSize) * space.scale)));
  request.maxPixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.maxFontSize) * space.scale)));
  request.truncate = text.verticalOverflow == VerticalOverflow::Truncate;
  // Yellow has luminance 0.93 and gets a shadow; pure red has 0.21 and does not. The shadow is
  // black in the image, so tinting leaves it dark.
  request.shadow = Luminance(color) > 0.7f;

  const std::optional<TextImage> image = textures_.Text(request);
  if (!image || image->size.x <= 0 || image->size.y <= 0) return;

  // The block in the label's own units, placed by the alignment.
  const Vector2 size = image->size / std::max(space.scale, 1e-3f);
  Rect block{0, 0, size.x, size.y};
  block.x = column == 0 ? rect.XMin() : column == 1 ? rect.Center().x - size.x * 0.5f : rect.XMax() - size.x;
  // With y up, upper text hangs from YMax and what does not fit runs out below.
  block.y = row == 0 ? rect.YMax() - size.y : row == 1 ? rect.Center().y - size.y * 0.5f : rect.YMin();
  std::array<Vector2, 4> corners = space.Corners(toCanvas, block);

  // Unrotated, unscaled text sits on whole pixels, so its glyphs stay sharp.
  const Vector2 across = corners[1] - corners[0], down = corners[0] - corners[3];
  if (std::abs(across.y) < 0.01f && std::abs(down.x) < 0.01f && std::abs(across.x - image->size.x) < 0.5f &&
      std::abs(down.y - image->size.y) < 0.5f) {
    // Moves the quad as a whole, keeping its size: an upper-left corner at (10.3, 20.6) shifts by
    // (-0.3, 0.4) to (10, 21).
    const Vector2 shift = glm::round(corners[3]) - corners[3];
    for (Vector2& c : corners) c += shift;
  }
  out.AddFractionTriangles(corners, {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}, ToVec(color, alpha),
                           image->texture);
}

}  // namespace fw
