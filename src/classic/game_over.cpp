/*
 * Shows how the ride ended and offers the ways on, working from what the store holds. On start it
 * picks the outcome's panel, raises the unlock count when due and decides whether Next can be
 * pressed. The button methods then load a scene behind the overlay; replaying and moving on both
 * load "Episode1", and the stored "CurrentEpisode" tells the episodes apart.
 */
#include "classic/game_over.h"

#include "classic/classic_flow.h"
#include "core/panel_controls.h"
#include "core/saturating_add.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"

namespace fareway {

using classic::StoredInt;

void GameOver::Start() {
  const std::string result = fw::Runtime::Current().GetStore().GetString("GameOver");
  // Everything starts off, so a result that is neither known string shows no panel.
  classic::SetInteractable(Next, false);
  classic::SetShown(_Episode_Completed, false);
  classic::SetShown(_Episode_Failed, false);
  if (result == "MissionCompleted") {
    classic::SetShown(_Episode_Completed, true);
    const int32_t unlocked = StoredInt("UnlockedEpisodes");
    // With 5 unlocked, winning episode 5 stores 6 and winning episode 3 changes nothing. Once
    // raised, the two numbers differ, so opening this scene again does not unlock another.
    if (unlocked == StoredInt("CurrentEpisode") && unlocked < kLastEpisode) {
      classic::StoreInt("UnlockedEpisodes", unlocked + 1);
      classic::Save();
      classic::SetInteractable(Next, true);
    }
  } else if (result == "Crashed") {
    classic::SetShown(_Episode_Failed, true);
  }
  // Does not depend on the outcome: a crash in episode 3 with 5 unlocked still lets the player go
  // on.
  if (StoredInt("CurrentEpisode") < StoredInt("UnlockedEpisodes")) classic::SetInteractable(Next, true);
  classic::ShowText(_Total_Earning, std::to_string(StoredInt("TotalEarning")));
  classic::ShowText(Earning, std::to_string(StoredInt("Earning")));
  const int32_t episode = StoredInt("CurrentEpisode");
  classic::ShowText(_Episode_Title, classic::EpisodeTitle(episode));
}

void GameOver::Menu() {
  classic::LoadBehindOverlay(Loading, "Menu");
  PlayButtonSound();
}

void GameOver::Restart() {
  classic::LoadBehindOverlay(Loading, "Episode1");
  PlayButtonSound();
}

void GameOver::_Next_Episode() {
  PlayButtonSound();
  // Must come before the store write, or a double tap would advance the episode twice for one
  // scene load.
  if (fw::Runtime::Current().Scenes().HasPending()) return;
  classic::StoreInt("CurrentEpisode", SaturatingAdd(StoredInt("CurrentEpisode"), 1));
  classic::Save();
  classic::LoadBehindOverlay(Loading, "Episode1");
}

FW_REGISTER_COMPONENT(GameOver, fw::Component) {
  t.Field("Loading", &GameOver::Loading)
      .Field("Next", &GameOver::Next)
      .Field("_Total_Earning", &GameOver::_Total_Earning)
      .Field("Earning", &GameOver::Earning)
      .Field("_Episode_Completed", &GameOver::_Episode_Completed)
      .Field("_Episode_Failed", &GameOver::_Episode_Failed)
      .Field("_Episode_Title", &GameOver::_Episode_Title)
      .Method("Menu", &GameOver::Menu)
      .Method("Restart", &GameOver::Restart)
      .Method("_Next_Episode", &GameOver::_Next_Episode);
}

}  // namespace fareway
