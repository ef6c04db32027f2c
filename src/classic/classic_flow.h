// What the classic flow's scene scripts share. The flow is the older, scene-based
// way through the game: a splash, its own menu, a garage paid with ride earnings,
// an episode list, the ride and a result scene, each a scene of its own with the
// script's controls bound to its buttons.
//
// Every scene change of the flow puts the scene's loading overlay up, then loads
// the next scene in the background; it takes over when it is ready. Once a change
// is on its way, further taps start nothing, so a double tap loads one scene.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway::classic {

// Shows the overlay (when the scene has one) and starts the background load;
// false when a scene change is already on its way.
bool LoadBehindOverlay(const fw::Ref<fw::GameObject>& overlay, std::string_view scene);

// The persisted int, and writing it (saved by the caller).
int32_t StoredInt(std::string_view key);
void StoreInt(std::string_view key, int32_t value);
void Save();

void ShowText(const fw::Ref<fw::Text>& text, const std::string& value);
// "Episode N" in the player's language.
std::string EpisodeTitle(int32_t episode);
void SetInteractable(const fw::Ref<fw::Button>& button, bool interactable);
void SetShown(const fw::Ref<fw::GameObject>& object, bool shown);

// A vehicle list: a container whose children are the vehicles in order, one shown
// at a time. Null (with an error line naming the script) when the list has no
// vehicle at `index`.
fw::GameObject* VehicleAt(const fw::Ref<fw::GameObject>& container, int index, std::string_view script);
int VehicleCount(const fw::Ref<fw::GameObject>& container);
// The store keys of a vehicle: its price, and whether it is owned (1).
std::string CostKey(const fw::GameObject& vehicle);
std::string OwnedKey(const fw::GameObject& vehicle, int index);

}  // namespace fareway::classic
