/*
 * Lays out the canvases, finds what is under a screen point, and turns pointer input into calls on
 * handler components. RoutePointer does this for the live pointer, keeping hover, press and drag
 * state between frames. Click and Send do it for automation, after Resolve has checked that a tap
 * at the target's centre would reach it, and leave that state alone. Both paths find their
 * receiver with HitAt, which refreshes the layout first, and deliver through Dispatch.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace fw {

std::string_view PointerEventName(PointerEventType type) {
  switch (type) {
    case PointerEventType::Enter: return "enter";
    case PointerEventType::Exit: return "exit";
    case PointerEventType::Down: return "down";
    case PointerEventType::Up: return "up";
    case PointerEventType::Click: return "click";
    case PointerEventType::Drag: return "drag";
    case PointerEventType::EndDrag: return "enddrag";
  }
  return "";
}

namespace {

// The raw pointers are good until a handler runs and destroys something, which is why Dispatch
// wraps them in Refs before calling any.
std::vector<Component*> HandlersOn(const GameObject* o) {
  std::vector<Component*> out;
  for (const auto& c : o->Components())
    if (c->IsActiveAndEnabled() && !c->IsDestroyPending() && dynamic_cast<PointerHandler*>(c.get())) out.push_back(c.get());
  return out;
}

// Raycast-target graphics take the pointer; so does an element with handlers and no
// graphic at all, so a bare control still works.
bool TakesPointer(const GameObject* o) {
  if (!dynamic_cast<const RectTransform*>(o->GetTransform())) return false;
  bool anyGraphic = false, anyHandler = false;
  for (const auto& c : o->Components()) {
    if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
      // A disabled graphic counts as absent, so an element whose graphics are all disabled can
      // still take the pointer through its handlers.
      if (!g->Enabled()) continue;
      if (g->raycastTarget) return true;
      anyGraphic = true;
    } else if (dynamic_cast<const PointerHandler*>(c.get()) && c->IsActiveAndEnabled() && !c->IsDestroyPending()) {
      anyHandler = true;
    }
  }
  // An enabled graphic that is not a raycast target keeps the element out of the hit test, but its
  // handlers can still receive events bubbling up from a child.
  return !anyGraphic && anyHandler;
}

// Whether the rectangle, placed on the canvas by toCanvas, holds the canvas point.
bool Contains(const Matrix4& toCanvas, const Rect& rect, Vector2 point) {
  // The matrix columns hold the rectangle's axes and origin on the canvas. Solving for the point
  // by Cramer's rule avoids a full inverse: axes (2, 0) and (0, 2) with origin (10, 10) turn
  // canvas point (30, 20) into local (10, 5).
  const Vector2 ax(toCanvas[0]), ay(toCanvas[1]), origin(toCanvas[3]);
  const float det = ax.x * ay.y - ax.y * ay.x;
  if (std::abs(det) < 1e-9f) return false;  // scaled to nothing
  const Vector2 d = point - origin;
  return rect.Contains({(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det});
}

bool Contains(const GameObject* o, Vector2 canvasPoint) {
  const auto* rt = dynamic_cast<const RectTransform*>(o->GetTransform());
  if (!rt) return false;
  const auto local = rt->FromCanvasSpace(canvasPoint);
  return local && rt->LocalRect().Contains(*local);
}

bool HittableAt(const GameObject* o, Vector2 canvasPoint) {
  // Judges the element by itself, whatever is drawn over it, so Resolve can tell a covered target
  // from one that does not take the pointer.
  return o->ActiveInHierarchy() && TakesPointer(o) && Contains(o, canvasPoint) &&
         FadeGroup::EffectOn(o).blocksRaycasts;
}

// The fade groups' pointer blocking after those on o: as FadeGroup::EffectOn, one
// object at a time down the tree.
bool BlocksAfter(const GameObject* o, bool inherited) {
  bool own = true, ignoreParents = false;
  for (const auto& c : o->Components()) {
    const auto* g = dynamic_cast<const FadeGroup*>(c.get());
    if (!g || !g->Enabled()) continue;
    own = own && g->blocksRaycasts;
    ignoreParents = ignoreParents || g->ignoreParentGroups;
  }
  // Under a parent that lets the pointer through, a blocking group still yields false, unless it
  // ignores parent groups; then its own setting decides.
  return ignoreParents ? own : inherited && own;
}

// One walk over a canvas tree, carrying each element's placement on the canvas and
// the groups' blocking down from its parent. Pre-order, so the last element found
// is the one drawn on top.
struct TopFinder {
  Vector2 point;
  GameObject* top = nullptr;

  void Visit(GameObject* o, const Matrix4& toCanvas, const Rect& rect, bool parentBlocks) {
    // Leaves out the whole subtree, since nothing below an inactive or dying object can be hit.
    if (!o->ActiveInHierarchy() || o->IsDestroyPending()) return;
    const bool blocks = BlocksAfter(o, parentBlocks);
    const bool isRect = dynamic_cast<const RectTransform*>(o->GetTransform()) != nullptr;
    if (isRect && blocks && TakesPointer(o) && Contains(toCanvas, rect, point)) top = o;
    // An object without a RectTransform gives its children an empty rectangle to be laid out in.
    // SyncTree follows the same rule, so both passes place elements alike.
    const Rect inner = isRect ? rect : Rect{};
    for (const auto& child : o->Children()) {
      const Transform* t = child->GetTransform();
      const auto* rt = dynamic_cast<const RectTransform*>(t);
      // Children are visited even when the point misses the parent, because they may reach outside
      // its rectangle.
      Visit(child.get(), toCanvas * t->LocalMatrix(), rt ? rt->LocalRectWithin(inner) : Rect{}, blocks);
    }
  }
};

void SyncTree(const GameObject* o, const Rect& parentRect) {
  if (!o->ActiveInHierarchy()) return;
  Rect rect{};
  if (const auto* rt = dynamic_cast<const RectTransform*>(o->GetTransform())) {
    // Parents come before children, as a child's rectangle is worked out from its parent's.
    rt->SyncLayoutWithin(parentRect);
    rect = rt->LocalRectWithin(parentRect);
  }
  for (const auto& child : o->Children()) SyncTree(child.get(), rect);
}

Vector2 ScreenToCanvasSpace(const Canvas& canvas, Vector2 screen) {
  const Rect r = canvas.GetRectTransform()->LocalRect();
  const float scale = canvas.ScaleFactor();
  // Screen y runs down from the top and canvas y runs up. With a 1280x720 canvas centred on its
  // origin and scale 1, screen (0, 0) becomes (-640, 360), the top left corner.
  return r.Min() + Vector2(screen.x / scale, r.height - screen.y / scale);
}

std::string Where(Vector2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }

}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {}

UiSystem& GetUi() { return Runtime::Current().Get<UiSystem>(); }

uint64_t UiSystem::AddCanvas(Canvas* canvas) {
  // Entries whose canvas is gone are dropped here as well, so the list does not gather dead
  // references.
  std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
  canvases_.push_back({canvas, nextCanvasIndex_});
  return nextCanvasIndex_++;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  const ObjectId id = canvas->Id();
  std::erase_if(canvases_, [id](const CanvasEntry& e) { return e.canvas.Id() == id || !e.canvas; });
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<Canvas*> out;
  for (const CanvasEntry& e : canvases_) {
    Canvas* c = e.canvas.Get();
    // Nested canvases are left out because the walk from their root canvas already covers them.
    if (c && c->IsActiveAndEnabled() && c->IsRootCanvas() && c->GetRectTransform()) out.push_back(c);
  }
  // The last canvas is the top one, which HitAt relies on when it searches from the back. Equal
  // sort orders fall back to the creation index, so the order is stable between calls.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->CreationIndex() < b->CreationIndex();
  });
  return out;
}

void UiSystem::Layout() const {
  for (const Canvas* canvas : CanvasesInDrawOrder()) {
    const RectTransform* root = canvas->GetRectTransform();
    root->SyncLayout();
    const Rect rect = root->LocalRect();
    for (const auto& child : canvas->GetGameObject()->Children()) SyncTree(child.get(), rect);
  }
}

void UiSystem::LateUpdate() { Layout(); }

UiSystem::Hit UiSystem::HitAt(Vector2 screenPoint) const {
  // Elements may have moved since the last LateUpdate, and a hit test on old rectangles would find
  // the wrong one.
  Layout();
  Hit hit;
  const auto canvases = CanvasesInDrawOrder();
  const Canvas* hitCanvas = nullptr;
  // Stops at the topmost canvas with an element under the point. That element hides the canvases
  // below it even if nothing on it handles events.
  for (auto it = canvases.rbegin(); it != canvases.rend() && !hit.element; ++it) {
    GameObject* root = (*it)->GetGameObject();
    TopFinder finder{ScreenToCanvasSpace(**it, screenPoint)};
    // The walk starts at the canvas, so fade groups on objects above it have to be brought in
    // here.
    const bool blocks = root->Parent() ? FadeGroup::EffectOn(root->Parent()).blocksRaycasts : true;
    finder.Visit(root, Matrix4(1.0f), (*it)->GetRectTransform()->LocalRect(), blocks);
    hit.element = finder.top;
    hitCanvas = *it;
  }
  if (!hit.element) return hit;

  // Events bubble from the element up to the first object that handles them.
  const GameObject* canvasRoot = hitCanvas->GetGameObject();
  for (GameObject* o = hit.element; o; o = o->Parent()) {
    const auto handlers = HandlersOn(o);
    if (!handlers.empty()) {
      hit.receiver = o;
      // One handler that does not accept the pointer refuses the whole object. The receiver stays
      // set, so callers must look at refusal before using it.
      for (const Component* c : handlers)
        if (!dynamic_cast<const PointerHandler*>(c)->AcceptsPointer()) hit.refusal = fmt::format("'{}' is not interactable", o->Name());
      break;
    }
    // Tested after the handlers, so the canvas object itself can receive the event but nothing
    // above it can.
    if (o == canvasRoot) break;
  }
  const FadeGroup::Effect groups = FadeGroup::EffectOn(hit.element);
  if (!groups.interactable)
    hit.refusal = fmt::format("fade group on '{}' is not interactable", groups.lockedBy->GetGameObject()->Name());
  return hit;
}

GameObject* UiSystem::DragTargetFrom(GameObject* element) const {
  for (GameObject* o = element; o; o = o->Parent()) {
    for (Component* c : HandlersOn(o)) {
      const auto* h = dynamic_cast<const PointerHandler*>(c);
      // The drag target may sit above the pressed object: a press on a button inside a scroll view
      // finds the scroll view if the button does not want drags.
      if (h->WantsDrag() && h->AcceptsPointer()) return o;
    }
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

void UiSystem::Dispatch(PointerEventType type, GameObject* receiver, const PointerEventData& data) const {
  // A null receiver is allowed, so the caller can pass an empty hover or a target that has since
  // gone.
  if (!receiver || !receiver->ActiveInHierarchy()) return;
  // Handlers may hide or destroy anything, this object included, while they run.
  std::vector<Ref<Component>> handlers;
  for (Component* c : HandlersOn(receiver)) handlers.emplace_back(c);
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled() || c->IsDestroyPending()) continue;
    auto* h = dynamic_cast<PointerHandler*>(c);
    switch (type) {
      case PointerEventType::Enter: h->OnPointerEnter(data); break;
      case PointerEventType::Exit: h->OnPointerExit(data); break;
      case PointerEventType::Down: h->OnPointerDown(data); break;
      case PointerEventType::Up: h->OnPointerUp(data); break;
      case PointerEventType::Click: h->OnPointerClick(data); break;
      case PointerEventType::Drag: h->OnDrag(data); break;
      case PointerEventType::EndDrag: h->OnEndDrag(data); break;
    }
  }
}

// ---------------------------------------------------------------------------------
// The live pointer.

void UiSystem::BeginFrame() { RoutePointer(); }

void UiSystem::RoutePointer() {
  const Input& input = runtime_.GetInput();
  const Vector2 position = input.PointerPosition();
  const bool held = input.GetPointerButton();
  const bool wentDown = input.GetPointerButtonDown();
  const bool wentUp = input.GetPointerButtonUp();
  if (!pointerSeen_) {
    // A pointer at (0, 0) with no button activity is taken as not there yet; otherwise whatever
    // sits in the top left corner would get an Enter at the start.
    if (position == Vector2(0, 0) && !held && !wentDown && !wentUp) return;
    pointerSeen_ = true;
    lastPosition_ = position;
  }

  const Hit hit = HitAt(position);
  // A refusing element counts as nothing for hover and press, yet it still covers what lies
  // beneath it.
  GameObject* over = hit.refusal.empty() ? hit.receiver : nullptr;
  PointerEventData data{position, pressPosition_, position - lastPosition_};

  if (over != hovered_.Get()) {
    GameObject* left = hovered_.Get();
    hovered_ = over;
    Dispatch(PointerEventType::Exit, left, data);
    Dispatch(PointerEventType::Enter, over, data);
  }

  auto press = [&] {
    pressing_ = true;
    dragging_ = false;
    pressPosition_ = data.pressPosition = position;
    pressed_ = over;
    // Kept apart from pressed_, as the object that takes the drag is often an ancestor of the one
    // that takes the press.
    dragTarget_ = hit.refusal.empty() ? DragTargetFrom(hit.element) : nullptr;
    Dispatch(PointerEventType::Down, over, data);
  };
  auto release = [&] {
    pressing_ = false;
    GameObject* pressed = pressed_.Get();
    // A drag of a scroll view or slider above the pressed control took the gesture.
    const bool draggedAway = dragging_ && dragTarget_.Get() != pressed;
    // The order is EndDrag, Up, Click. The press state is cleared before Up, so its handlers run
    // with the gesture already closed.
    if (dragging_) Dispatch(PointerEventType::EndDrag, dragTarget_.Get(), data);
    pressed_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
    if (!pressed) return;
    // An Up handler may destroy the object; the Ref then turns empty and holds back the Click.
    Ref<GameObject> keep(pressed);
    Dispatch(PointerEventType::Up, pressed, data);
    // A click needs the release over the object that was pressed.
    if (keep && pressed == over && !draggedAway) Dispatch(PointerEventType::Click, pressed, data);
  };
  // A tap that began and ended between two frames is still a press and a release.
  if (wentDown && wentUp) {
    // Both edges in one frame can mean two things. With a press already held, the old one ended
    // and a new one began; otherwise a whole tap took place.
    if (pressing_) {
      release();
      press();
    } else {
      press();
      release();
    }
  } else if (wentDown && !pressing_) {
    press();
  } else if (wentUp && pressing_) {
    release();
  }

  if (pressing_ && held && dragTarget_) {
    // The threshold keeps a small shake during a click from becoming a drag. Once the drag has
    // started, any movement is reported.
    if (!dragging_ && glm::length(position - pressPosition_) > kDragThreshold) {
      dragging_ = true;
      lastDragPosition_ = pressPosition_;  // the first drag carries the whole way from the press
    }
    if (dragging_ && position != lastDragPosition_) {
      // Replaces the frame's movement with the distance since the last drag event. A press at x
      // 100 whose drag starts at x 130 reports 30, and a next frame at 135 reports 5.
      data.delta = position - lastDragPosition_;
      lastDragPosition_ = position;
      Dispatch(PointerEventType::Drag, dragTarget_.Get(), data);
    }
  }
  lastPosition_ = position;
}

// ---------------------------------------------------------------------------------
// Automation.

std::optional<UiSystem::Reach> UiSystem::Resolve(GameObject* target, std::string& error) const {
  // The checks run from the target outwards to its parents, canvas, screen and hit test, so the
  // error names the nearest cause. Later steps rely on earlier ones, such as the RectTransform
  // being present.
  if (!target) {
    error = "no target";
    return std::nullopt;
  }
  const std::string& name = target->Name();
  if (!target->ActiveSelf()) {
    error = fmt::format("'{}' is inactive", name);
    return std::nullopt;
  }
  if (!target->ActiveInHierarchy()) {
    const GameObject* off = target->Parent();
    while (off && off->ActiveSelf()) off = off->Parent();
    error = fmt::format("'{}' is hidden: '{}' above it is inactive", name, off ? off->Name() : "");
    return std::nullopt;
  }
  const auto* rt = dynamic_cast<const RectTransform*>(target->GetTransform());
  if (!rt) {
    error = fmt::format("'{}' is not a UI element (it has no RectTransform)", name);
    return std::nullopt;
  }
  const Canvas* canvas = rt->GetCanvas();
  if (!canvas) {
    error = fmt::format("'{}' is not on a canvas", name);
    return std::nullopt;
  }
  if (!canvas->Enabled()) {
    error = fmt::format("'{}' is on canvas '{}', which is disabled", name, canvas->GetGameObject()->Name());
    return std::nullopt;
  }

  Layout();
  // The centre stands for the whole element: on a 1280 wide screen, a centre at x 1300 is off
  // screen even if the left part still shows.
  const Vector2 point = rt->ScreenRect().Center();
  const Vector2 screen = Screen::Size();
  if (point.x < 0 || point.y < 0 || point.x > screen.x || point.y > screen.y) {
    error = fmt::format("'{}' is off screen at {}", name, Where(point));
    return std::nullopt;
  }

  const Hit hit = HitAt(point);
  // A hit on something inside the target counts, such as the label of a button.
  if (!hit.element || !hit.element->IsChildOf(target)) {
    const Vector2 canvasPoint = ScreenToCanvasSpace(*canvas, point);
    const std::string lands = hit.element ? fmt::format("; the tap lands on '{}'", hit.element->Name()) : "";
    if (HittableAt(target, canvasPoint)) {
      error = fmt::format("'{}' is covered by '{}' at {}", name, hit.element->Name(), Where(point));
    } else if (const FadeGroup* g = FadeGroup::EffectOn(target).passedBy) {
      error = fmt::format("'{}' does not take the pointer: fade group on '{}' lets it through{}", name,
                          g->GetGameObject()->Name(), lands);
    } else {
      error = fmt::format("'{}' does not take the pointer at {}: no raycast target there{}", name, Where(point), lands);
    }
    return std::nullopt;
  }
  if (!hit.refusal.empty()) {
    // A refusal that already names the target is passed on as it is. Another one is added as the
    // reason, as when a fade group on a parent locks it.
    error = hit.refusal == fmt::format("'{}' is not interactable", name)
                ? hit.refusal
                : fmt::format("'{}' is not interactable: {}", name, hit.refusal);
    return std::nullopt;
  }
  if (!hit.receiver) {
    error = fmt::format("'{}' does not react to the pointer: nothing there handles pointer events", name);
    return std::nullopt;
  }
  // The receiver may be the target, something inside it or an ancestor, depending on where
  // bubbling found handlers.
  return Reach{point, hit.receiver};
}

PointerError UiSystem::Click(GameObject* target) {
  std::string error;
  const auto reach = Resolve(target, error);
  // No event has been sent at this point, so an error means the target was left untouched.
  if (!reach) return error;
  const PointerEventData data{reach->point, reach->point, {0, 0}};
  Dispatch(PointerEventType::Enter, reach->receiver.Get(), data);
  Dispatch(PointerEventType::Down, reach->receiver.Get(), data);
  Dispatch(PointerEventType::Up, reach->receiver.Get(), data);
  // The handlers so far may have moved something over the point, or hidden the target.
  const Hit after = HitAt(reach->point);
  // The click goes out if the same receiver is still hit and willing. If not, it is held back and
  // the call still reports success, since the earlier events were delivered.
  if (reach->receiver && after.receiver == reach->receiver.Get() && after.refusal.empty())
    Dispatch(PointerEventType::Click, reach->receiver.Get(), data);
  return std::nullopt;
}

PointerError UiSystem::Send(PointerEventType type, GameObject* target) {
  std::string error;
  const auto reach = Resolve(target, error);
  if (!reach) return error;
  // Sends just this one event, with no Enter or Down before it and a zero delta, so a Drag sent
  // this way carries no movement.
  Dispatch(type, reach->receiver.Get(), PointerEventData{reach->point, reach->point, {0, 0}});
  return std::nullopt;
}

}  // namespace fw
