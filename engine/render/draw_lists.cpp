#include "engine/render/draw_lists.h"

#include <typeinfo>

#include "engine/core/transform.h"
#include "engine/scene/runtime.h"

namespace fw {

void DrawLists::Join(Kind kind, Component* member, int32_t& slot) {
  if (slot >= 0) return;
  List& list = lists_[kind];
  slot = static_cast<int32_t>(list.members.size());
  list.members.push_back(member);
  list.slots.push_back(&slot);
}

void DrawLists::Leave(Kind kind, Component* member, int32_t& slot) {
  List& list = lists_[kind];
  const int32_t at = slot;
  slot = -1;
  if (at < 0 || static_cast<size_t>(at) >= list.members.size() || list.members[at] != member) return;
  list.members[at] = nullptr;
  list.slots[at] = nullptr;
  // A runtime nobody draws still closes up now and then.
  if (++list.holes > 64 && list.holes * 2 > list.members.size()) Close(kind);
}

void DrawLists::Close(Kind kind) {
  List& list = lists_[kind];
  if (list.holes == 0) return;
  size_t kept = 0;
  for (size_t i = 0; i < list.members.size(); ++i) {
    if (!list.members[i]) continue;
    list.members[kept] = list.members[i];
    list.slots[kept] = list.slots[i];
    *list.slots[kept] = static_cast<int32_t>(kept);
    ++kept;
  }
  list.members.resize(kept);
  list.slots.resize(kept);
  list.holes = 0;
}

DrawLists* FindDrawLists() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->Find<DrawLists>() : nullptr;
}

void JoinDrawList(DrawLists::Kind kind, Component* member, int32_t& slot) {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) return;
  // UI trees (laid out by rect transforms, the only kind of transform there is
  // besides the plain one) belong to the 2D pass.
  for (const Transform* t = member->GetTransform(); t; t = t->Parent())
    if (typeid(*t) != typeid(Transform)) return;
  rt->Get<DrawLists>().Join(kind, member, slot);
}

void LeaveDrawList(DrawLists::Kind kind, Component* member, int32_t& slot) {
  if (DrawLists* lists = FindDrawLists()) lists->Leave(kind, member, slot);
}

}  // namespace fw
