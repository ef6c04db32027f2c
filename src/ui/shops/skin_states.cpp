/*
 * Keeps skin ownership and the in-use mark in the runtime's store. The methods hold no state of
 * their own: they build keys from the prefix and read the store afresh on each call, and a method
 * that changes something saves before it returns.
 */
#include "ui/shops/skin_states.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"

namespace fareway {

namespace {

fw::Store& SkinStore() { return fw::Runtime::Current().GetStore(); }

}  // namespace

int SkinStates::StateOf(int id) const { return SkinStore().GetInt(KeyOf(id), 0); }

void SkinStates::StartFresh() const {
  fw::Store& store = SkinStore();
  // Any state but 0 ends this, so a profile that uses skin 3 and owns skin 0 keeps its choice.
  if (store.GetInt(KeyOf(0), 0) != 0) return;
  store.SetInt(KeyOf(0), 2);
  store.SetInt(currentKey, 0);
  store.Save();
}

bool SkinStates::Own(int id) const {
  fw::Store& store = SkinStore();
  if (store.GetInt(KeyOf(id), 0) != 0) return false;
  store.SetInt(KeyOf(id), 1);
  store.Save();
  return true;
}

bool SkinStates::Use(int id, int count) const {
  fw::Store& store = SkinStore();
  if (store.GetInt(KeyOf(id), 0) == 0) {
    fw::LogError(fmt::format("{}{} is not owned, so it cannot be put in use", prefix, id));
    return false;
  }
  // Old marks go before the new one is set: states 2, 1, 1 with id 2 and count 3 pass through 1,
  // 1, 1 to 1, 1, 2.
  for (int i = 0; i < count; ++i)
    if (store.GetInt(KeyOf(i), 0) == 2) store.SetInt(KeyOf(i), 1);
  store.SetInt(KeyOf(id), 2);
  store.SetInt(currentKey, id);
  store.Save();
  return true;
}

bool CheckSkinIds(std::string_view shop, const std::vector<std::pair<std::string, int>>& namesAndIds) {
  bool ok = true;
  for (size_t i = 0; i < namesAndIds.size(); ++i) {
    const auto& [name, id] = namesAndIds[i];
    if (id == static_cast<int>(i)) continue;
    ok = false;
    fw::LogError(fmt::format("{}: skin item '{}' has id {} at place {} of skinItems; ids must run 0, 1, 2 ... in "
                             "list order",
                             shop, name, id, i));
  }
  return ok;
}

}  // namespace fareway
