/*
 * Registers a gun entry's fields under the names a resource fills them by; a state set there is
 * overwritten from the store once GunShopPanel shows the gun.
 */
#include "ui/shops/guns_item.h"

#include "engine/scene/reflect.h"

namespace fareway {

FW_REGISTER_COMPONENT(GunsItem, fw::Component) {
  t.Field("id", &GunsItem::id)
      .Field("name", &GunsItem::name)
      .Field("nameCh", &GunsItem::nameCh)
      .Field("price", &GunsItem::price)
      .Field("state", &GunsItem::state)
      .Field("Damage", &GunsItem::Damage)
      .Field("Accuracy", &GunsItem::Accuracy)
      .Field("FireRate", &GunsItem::FireRate)
      .Field("Portablity", &GunsItem::Portablity)
      .Field("Bullets", &GunsItem::Bullets);
}

}  // namespace fareway
