// What the 3D view draws, kept as it changes rather than found every frame: each
// mesh renderer, camera, light and 3D text joins its list when it becomes active
// and enabled (OnEnable) and leaves it when it stops (OnDisable, which also runs
// before it is destroyed). A renderer reads the lists; headless runs never do.
//
// What sits in a UI tree (under a rect transform) when it becomes active is left to
// the 2D pass and joins no list. Lists keep the order their members joined in; one that leaves leaves a hole,
// closed up the next time the list is read (or when holes pile up).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/service.h"

namespace fw {

class Component;
class Runtime;

class DrawLists final : public Service {
 public:
  enum Kind { kRenderers, kCameras, kLights, kTexts, kKinds };

  explicit DrawLists(Runtime&) {}

  // slot lives in the component and is -1 while it is in no list.
  void Join(Kind kind, Component* member, int32_t& slot);
  void Leave(Kind kind, Component* member, int32_t& slot);

  // The members of a kind, in the order they joined; every one is alive, active
  // and enabled, and of the kind's type (static_cast it).
  const std::vector<Component*>& Members(Kind kind) {
    Close(kind);
    return lists_[kind].members;
  }

 private:
  struct List {
    std::vector<Component*> members;
    std::vector<int32_t*> slots;  // each member's slot field, side by side
    size_t holes = 0;
  };
  void Close(Kind kind);

  List lists_[kKinds];
};

// The current runtime's lists, if anything drawable has joined one.
DrawLists* FindDrawLists();
void JoinDrawList(DrawLists::Kind kind, Component* member, int32_t& slot);
void LeaveDrawList(DrawLists::Kind kind, Component* member, int32_t& slot);

}  // namespace fw
