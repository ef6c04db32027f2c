/*
 * Gives the flow's scene scripts their store access, control updates, vehicle lookup and scene
 * changes. The control helpers resolve their reference on each call and do nothing when it yields
 * no object, so a scene may leave a control unset. Writing an int and saving are separate steps,
 * which lets a caller change several keys and then save them together.
 */
#include "classic/classic_flow.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "host/ad_show.h"

namespace fareway::classic {

bool LoadBehindOverlay(const fw::Ref<fw::GameObject>& overlay, std::string_view scene) {
  fw::SceneManager& scenes = fw::Runtime::Current().Scenes();
  if (scenes.HasPending()) return false;
  if (!scenes.LoadSceneAsync(scene)) return false;  // no such scene: said in the log, the screen stays usable
  // The overlay waits until the load is accepted; shown earlier, it would stay over a scene that
  // is not going to change.
  if (fw::GameObject* o = overlay.Get()) o->SetActive(true);
  return true;
}

// A key that was never written reads 0, so callers use 0 to mean "not yet".
int32_t StoredInt(std::string_view key) { return fw::Runtime::Current().GetStore().GetInt(key, 0); }

void StoreInt(std::string_view key, int32_t value) { fw::Runtime::Current().GetStore().SetInt(key, value); }

void Save() { fw::Runtime::Current().GetStore().Save(); }

void ShowText(const fw::Ref<fw::Text>& text, const std::string& value) {
  if (fw::Text* t = text.Get()) t->SetText(value);
}

std::string EpisodeTitle(int32_t episode) {
  return AdShow::AdFanYi(fmt::format("第{}集", episode), fmt::format("Episode {}", episode));
}

void SetInteractable(const fw::Ref<fw::Button>& button, bool interactable) {
  if (fw::Button* b = button.Get()) b->interactable = interactable;
}

void SetShown(const fw::Ref<fw::GameObject>& object, bool shown) {
  if (fw::GameObject* o = object.Get()) o->SetActive(shown);
}

fw::GameObject* VehicleAt(const fw::Ref<fw::GameObject>& container, int index, std::string_view script) {
  const fw::GameObject* list = container.Get();
  if (!list) {
    fw::LogError(fmt::format("{}: no vehicle list set", script));
    return nullptr;
  }
  // Checked while the index is still signed: cast to size_t, -1 would become a huge position.
  if (index < 0 || index >= VehicleCount(container)) {
    fw::LogError(fmt::format("{}: the vehicle list '{}' has no vehicle {} (it has {})", script, list->Name(), index,
                             list->ChildCount()));
    return nullptr;
  }
  return list->GetChild(static_cast<size_t>(index));
}

int VehicleCount(const fw::Ref<fw::GameObject>& container) {
  const fw::GameObject* list = container.Get();
  return list ? static_cast<int>(list->ChildCount()) : 0;
}

std::string CostKey(const fw::GameObject& vehicle) { return "Cost" + vehicle.Name(); }

// A vehicle "AutoMobile0" at index 0 gives "AutoMobile00". Renaming or reordering the children
// therefore loses track of what was bought, while the price key depends on the name alone.
std::string OwnedKey(const fw::GameObject& vehicle, int index) { return vehicle.Name() + std::to_string(index); }

}  // namespace fareway::classic
