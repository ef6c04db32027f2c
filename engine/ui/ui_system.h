// Routes the pointer to UI elements and keeps every canvas laid out.
//
// Hit test: canvases are tried from the top one down (higher sortOrder first, then
// the newer); within a canvas the last child is on top. An element takes the
// pointer when it is active, its rectangle holds the point, no fade group above lets
// the pointer through, and it has a raycast-target graphic (or no graphic but a
// pointer handler). The top-most such element is hit, whatever lies beneath: a
// panel's background shields the panels under it even when nothing on it reacts.
//
// The live pointer comes from fw::Input each frame (screen pixels, origin top-left):
// enter and exit as it moves over objects, down and up to the object pressed, click
// when released over that same object. A press that moves more than kDragThreshold
// pixels drags the nearest slider or scroll view above it; a drag that is not the
// pressed control's own ends without a click, so scrolling a list never taps the
// button the finger started on. The pointer counts as present once it has first
// moved or pressed, so a headless run never hovers the corner at (0, 0).
//
// Automation (the headless runner's click, down, up, enter, exit) sends the events a
// finger at the centre of the target's rectangle would cause; when the finger would
// not reach the target nothing is sent and the reason comes back as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/service.h"
#include "engine/ui/pointer_handler.h"

namespace fw {

class Canvas;
class GameObject;
class Runtime;

// Why the pointer could not do what was asked; nothing when it did.
using PointerError = std::optional<std::string>;

class UiSystem final : public Service {
 public:
  static constexpr float kDragThreshold = 10;  // screen pixels

  explicit UiSystem(Runtime& runtime);

  void BeginFrame() override;
  void LateUpdate() override;

  // Root canvases that are active and enabled, bottom first.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  // Brings every element's position in step with its layout (run once a frame after
  // the game's updates; the renderer may call it again before drawing).
  void Layout() const;

  struct Hit {
    GameObject* element = nullptr;   // the top-most element under the point
    GameObject* receiver = nullptr;  // the object whose handlers would hear of it
    std::string refusal;             // set when the receiver swallows the pointer (not interactable)
  };
  Hit HitAt(Vector2 screenPoint) const;

  GameObject* Hovered() const { return hovered_.Get(); }
  GameObject* Pressed() const { return pressed_.Get(); }

  // Enter, down, up, then click: a tap on the target.
  PointerError Click(GameObject* target);
  // One event (enter, exit, down, up or click) as the finger would deliver it.
  PointerError Send(PointerEventType type, GameObject* target);

  // Canvases announce themselves; the returned number orders equal sort orders.
  uint64_t AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);

 private:
  struct CanvasEntry {
    Ref<Canvas> canvas;
    uint64_t index;
  };
  struct Reach {
    Vector2 point;
    Ref<GameObject> receiver;
  };
  std::optional<Reach> Resolve(GameObject* target, std::string& error) const;
  GameObject* DragTargetFrom(GameObject* element) const;
  void Dispatch(PointerEventType type, GameObject* receiver, const PointerEventData& data) const;
  void RoutePointer();

  Runtime& runtime_;
  std::vector<CanvasEntry> canvases_;
  uint64_t nextCanvasIndex_ = 0;

  bool pointerSeen_ = false;
  bool pressing_ = false;
  bool dragging_ = false;
  Vector2 lastPosition_{0, 0};
  Vector2 lastDragPosition_{0, 0};
  Vector2 pressPosition_{0, 0};
  Ref<GameObject> hovered_;
  Ref<GameObject> pressed_;
  Ref<GameObject> dragTarget_;
};

// The current runtime's UI system.
UiSystem& GetUi();

}  // namespace fw
