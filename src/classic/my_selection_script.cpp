/*
 * Steps an index through the vehicles under Container, switching one object off and the next on.
 * The index is stored under two keys: "Select" when the component starts and "Auto" when Next goes
 * through. Price and ownership are looked up only in Buy_Or_NotBough, so a step by itself
 * refreshes neither the price text nor the Next button.
 */
#include "classic/my_selection_script.h"

#include "classic/classic_flow.h"
#include "core/panel_controls.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"

namespace fareway {

void MySelectionScript::Start() {
  classic::StoreInt("Select", index);
  classic::Save();
}

void MySelectionScript::Step(int by) {
  const int count = classic::VehicleCount(Container);
  const int to = index + by;
  // The list does not wrap: with 3 vehicles, index 2 and +1 give 3, which is refused, and the
  // shown vehicle stays.
  if (to < 0 || to >= count) return;
  // An index outside the list has nothing to switch off, but a step that lands inside still works:
  // -1 and +1 give 0.
  if (index >= 0 && index < count) classic::VehicleAt(Container, index, "MySelectionScript")->SetActive(false);
  index = to;
  classic::VehicleAt(Container, index, "MySelectionScript")->SetActive(true);
}

void MySelectionScript::NextButton() {
  Step(+1);
  PlayButtonSound();
}

void MySelectionScript::PreviousButton() {
  fw::LogInfo("test");
  Step(-1);
  PlayButtonSound();
}

void MySelectionScript::Buy_Or_NotBough() {
  const fw::GameObject* vehicle = classic::VehicleAt(Container, index, "MySelectionScript");
  if (!vehicle) return;
  classic::ShowText(AutoPrice, std::to_string(classic::StoredInt(classic::CostKey(*vehicle))));
  if (classic::StoredInt(classic::OwnedKey(*vehicle, index)) == 1) classic::SetInteractable(_Next, true);
}

void MySelectionScript::Next() {
  PlayButtonSound();
  // While a load is pending, a further tap clicks but cannot change the stored choice.
  if (fw::Runtime::Current().Scenes().HasPending()) return;
  classic::StoreInt("Auto", index);
  classic::Save();
  classic::LoadBehindOverlay(_Loading, "EpisodeSelection");
}

FW_REGISTER_COMPONENT(MySelectionScript, fw::Component) {
  t.Field("AutoPrice", &MySelectionScript::AutoPrice)
      .Field("index", &MySelectionScript::index)
      .Field("Container", &MySelectionScript::Container)
      .Field("_Next", &MySelectionScript::_Next)
      .Field("_Buy", &MySelectionScript::_Buy)
      .Field("_Loading", &MySelectionScript::_Loading)
      .Method("NextButton", &MySelectionScript::NextButton)
      .Method("PreviousButton", &MySelectionScript::PreviousButton)
      .Method("Buy_Or_NotBough", &MySelectionScript::Buy_Or_NotBough)
      .Method("Next", &MySelectionScript::Next);
}

}  // namespace fareway
