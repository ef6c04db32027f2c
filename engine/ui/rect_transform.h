// The transform of a UI element: a rectangle placed by anchors (fractions of the
// parent's rectangle), offsets from those anchors and a pivot. Units are canvas
// units; the canvas turns them into pixels with its scale factor.
//
//   anchorMin/anchorMax   corners of the anchor box, 0..1 of the parent rectangle
//   offsetMin/offsetMax   the element's lower-left and upper-right corners relative
//                         to the anchor box's (negative offsetMax insets from the right/top)
//   sizeDelta             the element's size minus the anchor box's size
//   anchoredPosition      the pivot's position relative to the anchor reference point
//   pivot                 0..1 of the element's own rectangle: what it rotates and scales about
//
// The local position (x, y) of the underlying Transform is kept in step with the
// anchored position: moving the local position (a tween, SetParent) moves the anchored
// position with it, and a parent that changes size (a new screen size) re-places its
// children by their anchors.
//
// Values set before the element is first laid out (by a prefab, whose fields arrive
// in no particular order) combine the same way whatever their order: anchors, pivot,
// size delta and anchored position first, then offsets.
#pragma once

#include <array>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace fw {

class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner (upper-left for screen pixels)

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Transform {
 public:
  RectTransform() = default;

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 SizeDelta() const {
    ResolvePendingOffsets();
    return sizeDelta_;
  }
  void SetSizeDelta(Vector2 v);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Sets the size along both axes whatever the anchors are (sizeDelta adjusted to them).
  void SetSize(Vector2 size);

  // The rectangle in this element's own space (origin at the pivot), canvas units.
  Rect LocalRect() const;
  // The rectangle as it lands on its canvas, origin at the canvas's lower-left corner,
  // y up, canvas units; scaled and rotated elements give their bounding box.
  Rect CanvasRect() const;
  // The same in screen pixels, origin at the top-left corner, y down.
  Rect ScreenRect() const;

  // The root canvas this element is drawn on, or null.
  Canvas* GetCanvas() const;
  RectTransform* ParentRect() const;

  // Brings the local position in step with the anchored position (and the other way
  // round after an outside move). Reading positions or rectangles does this itself;
  // the UI system runs it over every canvas once a frame, before drawing.
  void SyncLayout() const;

  // The same two for tree walks that already know the parent's rectangle (the UI
  // system's layout pass); not for a root canvas, whose rectangle is the screen.
  Rect LocalRectWithin(const Rect& parentRect) const;
  void SyncLayoutWithin(const Rect& parentRect) const;

  // Maps a point of this element's space to its root canvas's space (origin at the
  // canvas centre) and back; the way back is null when the element is scaled to nothing.
  Vector2 ToCanvasSpace(Vector2 local) const;
  std::optional<Vector2> FromCanvasSpace(Vector2 canvasPoint) const;
  // A screen pixel (origin top-left) in this element's space; null off any canvas.
  std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;
  // A point of this element's space in screen pixels (origin top-left).
  Vector2 LocalToScreen(Vector2 local) const;
  // The rectangle's corners on screen, for drawing rotated and scaled elements:
  // lower-left, lower-right, upper-right, upper-left of the element.
  std::array<Vector2, 4> ScreenCorners() const;

 protected:
  void OnEnable() override { SyncLayout(); }

 private:
  Rect ParentLocalRect() const;
  Vector2 AnchorReference(const Rect& parent) const;
  void WriteLocalFromAnchored(const Rect& parent) const;
  void ApplyOffsetMin(Vector2 v) const;
  void ApplyOffsetMax(Vector2 v) const;
  // Offsets given before the first layout wait for the pivot and size to be known.
  void ResolvePendingOffsets() const;
  // A root canvas sizes its own rectangle to the screen.
  const Canvas* DrivingCanvas() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_{0, 0};

  // Layout bookkeeping (mutable: reading a position may bring it up to date).
  mutable bool laidOut_ = false;
  mutable bool anchoredGiven_ = false;  // before the first layout: set explicitly (or by offsets)
  mutable std::optional<Vector2> pendingOffsetMin_, pendingOffsetMax_;
  mutable Vector2 writtenLocal_{0, 0};  // the local x, y the layout last wrote or saw
  mutable Rect syncedParent_;
};

}  // namespace fw
