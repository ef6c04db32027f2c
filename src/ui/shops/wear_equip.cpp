/*
 * Matches a character's outfit objects to the stored outfit number. Awake and later calls both run
 * ShowCurrent, which hides everything first and then shows at most one object.
 */
#include "ui/shops/wear_equip.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"

namespace fareway {

void WearEquip::ShowCurrent() {
  for (const auto& wear : wears)
    if (fw::GameObject* go = wear.Get()) go->SetActive(false);
  const int current = fw::Runtime::Current().GetStore().GetInt("CurrentWearNum", -1);
  // Leaving here keeps the ordinary case of no outfit from being logged as an error below.
  if (current == -1) return;
  if (current < 0 || static_cast<size_t>(current) >= wears.size()) {
    fw::LogError(fmt::format("WearEquip: stored CurrentWearNum {} is not one of the {} outfits; none is shown",
                             current, wears.size()));
    return;
  }
  if (fw::GameObject* go = wears[static_cast<size_t>(current)].Get()) go->SetActive(true);
}

FW_REGISTER_COMPONENT(WearEquip, fw::Component) { t.Field("wears", &WearEquip::wears); }

}  // namespace fareway
