// One skin of a coin shop: its picture card with the price badge and the buy, use and
// in-use controls. id is the skin's number and its place in the shop's item list.
//
// The buttons find their shop when pressed, by the panel name `shop` (the coin skin
// shop by default; the role tab of the outfit shop reuses the item): a lookup while
// the shop is still being made would make a second shop, whose items would do the
// same, without end.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway {

// A shop whose skins are bought with coins and put in use.
class SkinSeller {
 public:
  virtual ~SkinSeller() = default;
  virtual void Buy(int id) = 0;
  virtual void Use(int id) = 0;
};

class SkinItem : public fw::Component {
 public:
  int32_t id = 0;
  int32_t price = 0;
  int32_t state = 0;  // 0 not owned, 1 owned, 2 in use
  fw::Ref<fw::GameObject> priceObj;
  fw::Ref<fw::Text> priceText;
  fw::Ref<fw::Button> buyBtn;
  fw::Ref<fw::Button> UseBtn;
  fw::Ref<fw::Button> UsedBtn;
  std::string shop = "SkinShopPanel";

  // Stores the state and shows the controls for it; an unknown state changes none.
  void UpdateState(int newState);

 protected:
  void Awake() override;
};

}  // namespace fareway
