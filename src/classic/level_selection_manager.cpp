/*
 * Opens as many episode buttons as are unlocked and turns a clicked button's name into the episode
 * to play. The number is stored as "CurrentEpisode" before the ride scene loads, because that
 * scene reads it when it starts. Locks follow the order of the children while the choice follows
 * the name, so the two must agree: the third child should carry the number 3.
 */
#include "classic/level_selection_manager.h"

#include <algorithm>
#include <cctype>

#include "classic/classic_flow.h"
#include "core/panel_controls.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"

namespace fareway {

namespace {

// The number the name ends in, or 0 when it ends in no digit (or too many).
int TrailingNumber(const std::string& name) {
  // The cast matters for names with non-ASCII bytes: isdigit is undefined for negative values
  // other than EOF.
  size_t first = name.size();
  while (first > 0 && std::isdigit(static_cast<unsigned char>(name[first - 1]))) --first;
  const size_t digits = name.size() - first;
  // Six digits at most keep the value within int, so stoi cannot throw for range.
  if (digits == 0 || digits > 6) return 0;
  return std::stoi(name.substr(first));
}

}  // namespace

// With 20 buttons, "Episode12" gives 12. "Episode25" is out of range, so the search finds 2, then
// 5, and returns 5. Counting upwards lets 12 win over the 1 and 2 inside it.
int LevelSelectionManager::EpisodeNumber(const std::string& name, int count, int previous) {
  const int trailing = TrailingNumber(name);
  if (trailing >= 1 && trailing <= count) return trailing;
  int chosen = previous;
  for (int n = 1; n < count; ++n)
    if (name.find(std::to_string(n)) != std::string::npos) chosen = n;
  return chosen;
}

void LevelSelectionManager::Start() {
  // Has to come before the buttons are set, or a first visit would show every episode locked.
  if (classic::StoredInt("UnlockedEpisodes") == 0) {
    classic::StoreInt("UnlockedEpisodes", 1);
    classic::Save();
  }
  Set_Episodes_Interactable();
}

int LevelSelectionManager::EpisodeCount() const {
  const fw::GameObject* list = _Episode_Container.Get();
  return list ? static_cast<int>(list->ChildCount()) : 0;
}

void LevelSelectionManager::Set_Episodes_Interactable() {
  const fw::GameObject* list = _Episode_Container.Get();
  if (!list) return;
  const int unlocked = classic::StoredInt("UnlockedEpisodes");
  for (int i = 0; i < EpisodeCount(); ++i) {
    fw::GameObject* episode = list->GetChild(static_cast<size_t>(i));
    // `i` counts from 0 and `unlocked` is a count: 3 opens children 0, 1 and 2.
    const bool open = i < unlocked;
    if (auto* button = episode->GetComponent<fw::Button>()) button->interactable = open;
    if (fw::GameObject* lock = episode->Find("Lock")) lock->SetActive(!open);
  }
}

void LevelSelectionManager::Load_Episode_Clicked(std::string Episode_Name) {
  PlayButtonSound();
  // Leaves the stored episode alone once a scene change is pending, so a second tap cannot switch
  // it.
  if (fw::Runtime::Current().Scenes().HasPending()) return;
  const int episode = EpisodeNumber(Episode_Name, EpisodeCount(), classic::StoredInt("CurrentEpisode"));
  classic::StoreInt("CurrentEpisode", episode);
  classic::Save();
  classic::LoadBehindOverlay(_Loading, "Episode1");
}

void LevelSelectionManager::Back() {
  classic::LoadBehindOverlay(_Loading, "Garage");
  PlayButtonSound();
}

FW_REGISTER_COMPONENT(LevelSelectionManager, fw::Component) {
  t.Field("_Loading", &LevelSelectionManager::_Loading)
      .Field("_Episode_Container", &LevelSelectionManager::_Episode_Container)
      .Method("Set_Episodes_Interactable", &LevelSelectionManager::Set_Episodes_Interactable)
      .Method("Load_Episode_Clicked", &LevelSelectionManager::Load_Episode_Clicked)
      .Method("Back", &LevelSelectionManager::Back);
}

}  // namespace fareway
