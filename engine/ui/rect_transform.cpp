/*
 * Keeps two descriptions of an element's place in step: the anchored position and the Transform's
 * local x, y. SyncLayout compares the local position and the parent's rectangle with those it last
 * recorded, to tell an outside move from a changed parent, and updates the other side. Before the
 * first layout the setters only store values; afterwards they sync, change their field and, where
 * the pivot's place depends on it, rewrite the local position. Sizes come from the parents'
 * rectangles up to the root canvas, and the canvas and screen conversions build on both.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"

namespace fw {

namespace {
Vector2 Xy(const Vector3& v) { return {v.x, v.y}; }

// The object whose space "canvas space" is: the root canvas, or failing one the
// top-most UI element above (so detached UI still measures consistently).
const GameObject* SpaceRoot(const GameObject* self) {
  const GameObject* root = self;
  const GameObject* canvas = nullptr;
  for (const GameObject* o = self; o; o = o->Parent()) {
    if (o->GetComponent<Canvas>()) canvas = o;
    if (dynamic_cast<const RectTransform*>(o->GetTransform())) root = o;
  }
  return canvas ? canvas : root;
}
}  // namespace

const Canvas* RectTransform::DrivingCanvas() const {
  const GameObject* go = GetGameObject();
  if (!go) return nullptr;
  const Canvas* own = go->GetComponent<Canvas>();
  if (!own) return nullptr;
  for (const GameObject* o = go->Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return nullptr;  // nested canvases are laid out like any element
  return own;
}

RectTransform* RectTransform::ParentRect() const {
  const GameObject* go = GetGameObject();
  const GameObject* parent = go ? go->Parent() : nullptr;
  return parent ? dynamic_cast<RectTransform*>(parent->GetTransform()) : nullptr;
}

// Overwrites `found` on the way up, so the outermost canvas wins over nested ones.
Canvas* RectTransform::GetCanvas() const {
  Canvas* found = nullptr;
  for (const GameObject* o = GetGameObject(); o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

// A parent without a RectTransform counts as an empty rectangle at its origin, which leaves the
// size delta as the element's whole size.
Rect RectTransform::ParentLocalRect() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->LocalRect() : Rect{};
}

// Converts waiting offsets into size delta and anchored position, using the pivot and size delta
// of that moment, so reading a rectangle early fixes them early. With the defaults, offsets of 10
// and -10 on an axis turn size delta 100 into 40, then -20, and the anchored position into 30,
// then 0.
void RectTransform::ResolvePendingOffsets() const {
  if (!pendingOffsetMin_ && !pendingOffsetMax_) return;
  if (pendingOffsetMin_) ApplyOffsetMin(*std::exchange(pendingOffsetMin_, std::nullopt));
  if (pendingOffsetMax_) ApplyOffsetMax(*std::exchange(pendingOffsetMax_, std::nullopt));
  // Makes the first layout place the element from the anchored position rather than keep its local
  // one.
  anchoredGiven_ = true;
}

Rect RectTransform::LocalRect() const {
  if (const Canvas* canvas = DrivingCanvas()) {
    ResolvePendingOffsets();
    const Vector2 size = canvas->Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  }
  return LocalRectWithin(ParentLocalRect());
}

Rect RectTransform::LocalRectWithin(const Rect& parent) const {
  ResolvePendingOffsets();
  // The anchors' share of the parent plus the delta: anchors 0..1 in a parent 400 wide with delta
  // -20 give 380.
  const Vector2 size = (anchorMax_ - anchorMin_) * parent.Size() + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's space from which the anchored position is measured: the pivot's
// fraction of the way across the anchor box. In a parent spanning -100..100, anchors 0..1 with
// pivot 0.5 give 0, and both anchors at 1 give 100.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const Vector2 lo = parent.Min() + anchorMin_ * parent.Size();
  const Vector2 hi = parent.Min() + anchorMax_ * parent.Size();
  return lo + (hi - lo) * pivot_;
}

void RectTransform::WriteLocalFromAnchored(const Rect& parent) const {
  const Vector2 xy = AnchorReference(parent) + anchoredPosition_;
  const Vector3 local = LocalPosition();
  if (local.x != xy.x || local.y != xy.y) {
    // Reading a layout never changes what the element is; only its cached pose.
    const_cast<RectTransform*>(this)->SetLocalPosition({xy.x, xy.y, local.z});
  }
  // Recorded even when nothing was written, so the next sync does not take this position for an
  // outside move.
  writtenLocal_ = xy;
  syncedParent_ = parent;
}

void RectTransform::SyncLayout() const {
  // A root canvas takes its size from the canvas and has no anchors to follow, so its local
  // position is left alone.
  if (DrivingCanvas()) {
    laidOut_ = true;
    return;
  }
  SyncLayoutWithin(ParentLocalRect());
}

void RectTransform::SyncLayoutWithin(const Rect& parent) const {
  const Vector2 local = Xy(LocalPosition());
  if (!laidOut_) {
    laidOut_ = true;
    ResolvePendingOffsets();
    // A fresh element sits at its anchored position (0 unless given); one whose
    // transform was already placed (a pose carried over, a "position" field) keeps it.
    if (anchoredGiven_ || local == writtenLocal_) {
      WriteLocalFromAnchored(parent);
    } else {
      anchoredPosition_ = local - AnchorReference(parent);
      writtenLocal_ = local;
      syncedParent_ = parent;
    }
    return;
  }
  // Tested before the parent's change: if both changed, the outside move wins and is measured
  // against the new parent.
  if (local != writtenLocal_) {
    // Moved from outside (a tween, a reparent): the anchored position follows.
    anchoredPosition_ = local - AnchorReference(parent);
    writtenLocal_ = local;
    syncedParent_ = parent;
  } else if (parent != syncedParent_) {
    // The anchored position stays and the local one follows: with both anchors at the right edge
    // and -10 anchored, a centred parent growing from 200 to 400 wide moves local x from 90 to
    // 190.
    WriteLocalFromAnchored(parent);
  }
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // Syncing under the old anchors first takes in any outside move; otherwise the write below would
  // overwrite it.
  if (laidOut_) SyncLayout();
  anchorMin_ = v;
  if (laidOut_) WriteLocalFromAnchored(ParentLocalRect());
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (laidOut_) SyncLayout();
  anchorMax_ = v;
  if (laidOut_) WriteLocalFromAnchored(ParentLocalRect());
}

void RectTransform::SetPivot(Vector2 v) {
  if (laidOut_) SyncLayout();
  // The anchored position is kept, so the rectangle shifts around the pivot: with both anchors at
  // one point, size 100 and pivot going from 0.5 to 0, it spans 0..100 from the pivot instead of
  // -50..50.
  pivot_ = v;
  if (laidOut_) WriteLocalFromAnchored(ParentLocalRect());
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (laidOut_) SyncLayout();
  // No rewrite is needed, since the pivot's place does not depend on the element's own size.
  // Children notice the new rectangle at their own next sync.
  sizeDelta_ = v;
}

Vector2 RectTransform::AnchoredPosition() const {
  SyncLayout();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (!laidOut_) {
    anchoredPosition_ = v;
    anchoredGiven_ = true;
    return;
  }
  SyncLayout();
  anchoredPosition_ = v;
  WriteLocalFromAnchored(ParentLocalRect());
}

Vector2 RectTransform::OffsetMin() const {
  SyncLayout();
  // The anchor box's size cancels out of the corner's distance from the box's corner, leaving only
  // the size delta's share on this side of the pivot.
  return anchoredPosition_ - sizeDelta_ * pivot_;
}

Vector2 RectTransform::OffsetMax() const {
  SyncLayout();
  return anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_);
}

// Moves the lower-left corner and holds the upper-right one. With pivot 0.5, size delta 100 and
// position 0, going from -50 to -30 shifts by 20: size delta 80, position 10, upper offset still
// 50.
void RectTransform::ApplyOffsetMin(Vector2 v) const {
  const Vector2 shift = v - (anchoredPosition_ - sizeDelta_ * pivot_);
  sizeDelta_ -= shift;
  anchoredPosition_ += shift * (Vector2(1) - pivot_);
}

// The mirror case: the lower-left corner stays, so the size delta grows by the shift and the pivot
// moves by its own fraction of it.
void RectTransform::ApplyOffsetMax(Vector2 v) const {
  const Vector2 shift = v - (anchoredPosition_ + sizeDelta_ * (Vector2(1) - pivot_));
  sizeDelta_ += shift;
  anchoredPosition_ += shift * pivot_;
}

void RectTransform::SetOffsetMin(Vector2 v) {
  if (!laidOut_) {
    pendingOffsetMin_ = v;
    return;
  }
  SyncLayout();
  ApplyOffsetMin(v);
  WriteLocalFromAnchored(ParentLocalRect());
}

void RectTransform::SetOffsetMax(Vector2 v) {
  if (!laidOut_) {
    pendingOffsetMax_ = v;
    return;
  }
  SyncLayout();
  ApplyOffsetMax(v);
  WriteLocalFromAnchored(ParentLocalRect());
}

// Solves the size formula for the delta: 300 wide in a 400 parent with anchors 0..1 gives -100.
// Stretched anchors still make the size follow later changes of the parent.
void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentLocalRect();
  SetSizeDelta(size - (anchorMax_ - anchorMin_) * parent.Size());
}

Vector2 RectTransform::ToCanvasSpace(Vector2 local) const {
  const GameObject* root = SpaceRoot(GetGameObject());
  // Parents first: each one's local position may follow a changed layout.
  std::vector<const RectTransform*> chain;
  for (const GameObject* o = GetGameObject(); o; o = o->Parent()) {
    if (auto* rt = dynamic_cast<const RectTransform*>(o->GetTransform())) chain.push_back(rt);
    if (o == root) break;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncLayout();
  // Goes up to world space and down into the root's, so the root's own placement in the world
  // cancels out.
  const Matrix4 m = root->GetTransform()->WorldToLocal() * LocalToWorld();
  return Xy(Vector3(m * Vector4(local.x, local.y, 0, 1)));
}

// Inverts ToCanvasSpace by mapping the origin and the two unit vectors, then solving the 2x2
// system. At scale 2 the axes are (2,0) and (0,2) and det is 4, so a point (10,6) from the origin
// gives (5,3).
std::optional<Vector2> RectTransform::FromCanvasSpace(Vector2 canvasPoint) const {
  const Vector2 origin = ToCanvasSpace({0, 0});
  const Vector2 ax = ToCanvasSpace({1, 0}) - origin;
  const Vector2 ay = ToCanvasSpace({0, 1}) - origin;
  const float det = ax.x * ay.y - ax.y * ay.x;
  if (std::abs(det) < 1e-9f) return std::nullopt;
  const Vector2 d = canvasPoint - origin;
  return Vector2((d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  const Canvas* canvas = GetCanvas();
  const RectTransform* canvasRect = canvas ? canvas->GetRectTransform() : nullptr;
  if (!canvasRect) return std::nullopt;
  const Rect r = canvasRect->LocalRect();
  const float scale = canvas->ScaleFactor();
  // Pixels become canvas units and y is flipped. At scale 2 on a centred 400x300 canvas, pixel
  // (200,100) becomes (100,250) from the lower-left corner, which is (-100,100) in canvas space.
  return FromCanvasSpace(r.Min() + Vector2(screenPoint.x / scale, r.height - screenPoint.y / scale));
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  const Canvas* canvas = GetCanvas();
  // Without a canvas one unit counts as one pixel, and the top-most UI element's rectangle stands
  // in for the screen.
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const auto* rootRect = dynamic_cast<const RectTransform*>(SpaceRoot(GetGameObject())->GetTransform());
  const Rect root = rootRect ? rootRect->LocalRect() : Rect{};
  const Vector2 p = ToCanvasSpace(local) - root.Min();
  return {p.x * scale, (root.height - p.y) * scale};
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  const Rect r = LocalRect();
  return {LocalToScreen(r.Min()), LocalToScreen({r.XMax(), r.YMin()}), LocalToScreen(r.Max()),
          LocalToScreen({r.XMin(), r.YMax()})};
}

Rect RectTransform::CanvasRect() const {
  const Rect local = LocalRect();
  const std::array<Vector2, 4> corners = {
      ToCanvasSpace(local.Min()), ToCanvasSpace({local.XMax(), local.YMin()}), ToCanvasSpace(local.Max()),
      ToCanvasSpace({local.XMin(), local.YMax()})};
  // All four corners are needed, because rotation can make any of them the extreme one.
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  // From the root's pivot-centred space to one whose origin is its lower-left corner.
  const auto* rootRect = dynamic_cast<const RectTransform*>(SpaceRoot(GetGameObject())->GetTransform());
  const Vector2 rootMin = rootRect ? rootRect->LocalRect().Min() : Vector2(0);
  return {lo.x - rootMin.x, lo.y - rootMin.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::ScreenRect() const {
  const Rect r = CanvasRect();
  const Canvas* canvas = GetCanvas();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  const auto* rootRect = dynamic_cast<const RectTransform*>(SpaceRoot(GetGameObject())->GetTransform());
  const float rootHeight = rootRect ? rootRect->LocalRect().height : 0;
  // The top edge in y-up units becomes the rectangle's y: under a root 300 high at scale 2, a
  // rectangle at y 250 with height 20 lands at (300 - 270) * 2 = 60 and is 40 high.
  return {r.x * scale, (rootHeight - r.YMax()) * scale, r.width * scale, r.height * scale};
}

FW_REGISTER_COMPONENT(RectTransform, Transform) {
  t.Setter("anchorMin", &RectTransform::SetAnchorMin, &RectTransform::AnchorMin)
      .Setter("anchorMax", &RectTransform::SetAnchorMax, &RectTransform::AnchorMax)
      .Setter("pivot", &RectTransform::SetPivot, &RectTransform::Pivot)
      .Setter("sizeDelta", &RectTransform::SetSizeDelta, &RectTransform::SizeDelta)
      .Setter("anchoredPosition", &RectTransform::SetAnchoredPosition, &RectTransform::AnchoredPosition)
      .Setter("offsetMin", &RectTransform::SetOffsetMin)
      .Setter("offsetMax", &RectTransform::SetOffsetMax);
}

}  // namespace fw
