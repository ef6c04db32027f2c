/*
 * Draws the ride's two stops at random and makes them visible. Start picks and shows the pickup
 * stop; Set_Drop_Stop later does the same for the drop stop and hands its transform to the LookTar
 * pointer. Both go through ShowStop, which reports a scene set up without the stop instead of
 * failing.
 */
#include "game/game_manager.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/look_tar.h"

namespace fareway {

namespace {

// The stop, shown; null (with an error line) when the scene lacks it.
fw::GameObject* ShowStop(const fw::Ref<fw::GameObject>& stops, const char* field, int index) {
  fw::GameObject* parent = stops.Get();
  if (!parent) {
    fw::LogError(fmt::format("GameManager: {} is not set; no stop {} to show", field, index));
    return nullptr;
  }
  // Children count from 0, so a parent with three stops refuses index 3. A negative index would
  // turn into a huge one and be refused too.
  if (static_cast<size_t>(index) >= parent->ChildCount()) {
    fw::LogError(fmt::format("GameManager: {} '{}' has no stop {} (it has {})", field, parent->Name(), index,
                             parent->ChildCount()));
    return nullptr;
  }
  fw::GameObject* stop = parent->GetChild(static_cast<size_t>(index));
  stop->SetActive(true);
  return stop;
}

}  // namespace

void GameManager::Start() {
  fw::Store& store = fw::Runtime::Current().GetStore();
  store.SetString("GameOver", "");
  store.Save();
  _Station_Pickup_Flag = fw::Rand().RangeInclusive(0, kStops - 1);
  ShowStop(_Pickup_Stops, "_Pickup_Stops", _Station_Pickup_Flag);
}

void GameManager::Set_Drop_Stop() {
  // Drawn independently of the pickup, so both may have the same number, 0 to 4.
  _Station_Drop_Flag = fw::Rand().RangeInclusive(0, kStops - 1);
  fw::GameObject* stop = ShowStop(_Drop_Stops, "_Drop_Stops", _Station_Drop_Flag);
  // Without a stop the pointer keeps its former target.
  if (!stop) return;
  if (LookTar* pointer = fw::FindObjectOfType<LookTar>()) {
    // LookTar reads _Tar on each update, so the pointer turns without further calls.
    pointer->_Tar = stop->GetTransform();
  } else {
    fw::LogError("GameManager: no LookTar pointer in the scene to turn to the drop stop");
  }
}

FW_REGISTER_COMPONENT(GameManager, fw::Component) {
  t.Field("_Pickup_Stops", &GameManager::_Pickup_Stops)
      .Field("_Drop_Stops", &GameManager::_Drop_Stops)
      .Field("_Station_Pickup_Flag", &GameManager::_Station_Pickup_Flag)
      .Field("_Station_Drop_Flag", &GameManager::_Station_Drop_Flag)
      .Method("Set_Drop_Stop", &GameManager::Set_Drop_Stop);
}

}  // namespace fareway
