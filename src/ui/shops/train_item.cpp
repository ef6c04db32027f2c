/*
 * Registers the garage vehicle's id, price and state as fields under those names.
 */
#include "ui/shops/train_item.h"

#include "engine/scene/reflect.h"

namespace fareway {

FW_REGISTER_COMPONENT(TrainItem, fw::Component) {
  t.Field("id", &TrainItem::id).Field("price", &TrainItem::price).Field("state", &TrainItem::state);
}

}  // namespace fareway
