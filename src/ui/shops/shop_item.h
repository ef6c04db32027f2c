// One entry of a coin shop's list: a thing bought with coins and then put in use.
// state mirrors the store (0 not owned, 1 owned, 2 in use) and decides which of the
// price badge with its buy button, the use button and the in-use mark shows.
// The role and outfit entries of ShopPanel are ShopItems; what their buttons call
// is up to each kind of entry.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway {

class ShopItem : public fw::Component {
 public:
  int32_t id = 0;
  int32_t price = 0;
  int32_t state = 0;
  fw::Ref<fw::GameObject> priceObj;
  fw::Ref<fw::Text> priceText;
  fw::Ref<fw::Button> buyBtn;
  fw::Ref<fw::Button> UseBtn;
  fw::Ref<fw::Button> UsedBtn;

  // Stores the state and shows its controls; a state other than 0, 1, 2 changes no
  // control.
  void UpdateState(int newState);
};

// The panels index their lists by id, so ids must run 0, 1, 2... in list order. An
// entry that breaks this (or is missing) gets an error line naming it; false then.
template <class Item>
bool CheckItemIds(std::string_view panel, std::string_view list, const std::vector<fw::Ref<Item>>& items) {
  bool ok = true;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item* item = items[i].Get();
    if (!item) {
      fw::LogError(fmt::format("{}: {} entry {} is not set in the panel's resource", panel, list, i));
      ok = false;
    } else if (item->id != static_cast<int32_t>(i)) {
      fw::LogError(fmt::format("{}: {} entry {} ('{}') has id {}; ids must run 0, 1, 2... in list order", panel, list,
                               i, item->GetGameObject()->Name(), item->id));
      ok = false;
    }
  }
  return ok;
}

// The entry with that id, or null with an error line when there is none.
template <class Item>
Item* ItemWithId(std::string_view panel, std::string_view list, const std::vector<fw::Ref<Item>>& items, int id) {
  Item* item = id >= 0 && static_cast<size_t>(id) < items.size() ? items[static_cast<size_t>(id)].Get() : nullptr;
  if (!item || item->id != id) {
    fw::LogError(fmt::format("{}: no entry with id {} in {} ({} entries)", panel, id, list, items.size()));
    return nullptr;
  }
  return item;
}

}  // namespace fareway
