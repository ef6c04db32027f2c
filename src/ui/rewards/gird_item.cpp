/*
 * Stores a box's state and switches its cover object to match; UpdateState sets the field first
 * because InitItem reads it.
 */
#include "ui/rewards/gird_item.h"

#include "engine/scene/reflect.h"

namespace fareway {

void GirdItem::UpdateState(int32_t newState) {
  state = newState;
  InitItem();
}

void GirdItem::InitItem() {
  fw::GameObject* cover = box.Get();
  if (!cover) return;
  if (state == 0) cover->SetActive(true);
  if (state == 1) cover->SetActive(false);
}

FW_REGISTER_COMPONENT(GirdItem, fw::Component) {
  t.Field("id", &GirdItem::id).Field("state", &GirdItem::state).Field("box", &GirdItem::box);
}

}  // namespace fareway
