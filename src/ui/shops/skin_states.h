// The skin states both skin shops keep in the store, one integer per skin under
// prefix + id: 0 (or no key) not owned, 1 owned, 2 in use; the current-skin key holds
// the id of the one in use. Exactly one skin is in use at a time: a fresh profile
// starts with skin 0, and only Use moves the mark. Buying or unlocking only ever
// lifts a skin from 0 to 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fareway {

struct SkinStates {
  std::string prefix;      // "TavroItemSkin"
  std::string currentKey;  // "CurrentTavroSkinNum"

  std::string KeyOf(int id) const { return prefix + std::to_string(id); }
  int StateOf(int id) const;
  // Skin 0 in use when it has no state yet; the store is saved when that happens.
  void StartFresh() const;
  // Not owned -> owned, saved; false (nothing written) when it was owned already.
  bool Own(int id) const;
  // Moves the in-use mark to an owned skin (every other 2 becomes 1), saved; false,
  // writing nothing, for a skin not owned.
  bool Use(int id, int count) const;
};

// The ids of a shop's item list must be 0, 1, 2 ... in list order (the shop finds a
// skin's item at its id). One error line per item that breaks it, naming the item;
// false if any does.
bool CheckSkinIds(std::string_view shop, const std::vector<std::pair<std::string, int>>& namesAndIds);

}  // namespace fareway
