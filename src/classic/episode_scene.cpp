#include "classic/episode_scene.h"

#include "classic/classic_flow.h"
#include "core/panel_controls.h"
#include "core/ui_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "game/game_panel.h"
#include "game/game_scene.h"
#include "game/mission_result.h"
#include "game/pause_panel.h"

namespace fareway {

namespace {

GamePanel* InGamePanel() { return dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel")); }

}  // namespace

void EpisodeScene::Awake() {
  fw::Ref<EpisodeScene> self(this);
  TakeRideOutcome(self, [self](bool won) {
    if (EpisodeScene* scene = self.Get()) scene->Finish(won);
  });
}

void EpisodeScene::Start() {
  fw::Time::SetTimeScale(1);
  const int32_t episode = classic::StoredInt("CurrentEpisode");
  classic::ShowText(episodeText, classic::EpisodeTitle(episode));
  classic::SetShown(pauseMenu, false);
  GamePanel* panel = InGamePanel();
  if (!panel) {
    fw::LogError("EpisodeScene: no in-game panel; the ride has no pedals and no pause");
    return;
  }
  // The panel may be the one of the ride before (a restart comes back before its
  // hide has ended): it drives this scene, and its pause is this scene's.
  panel->gameScene = fw::FindObjectOfType<GameScene>();
  GameButton* pause = panel->pauseBtn.Get();
  if (!pause) return;
  pause->onPointerDown.RemoveAllListeners();
  fw::Ref<EpisodeScene> self(this);
  pause->onPointerDown.AddListener([self] {
    if (EpisodeScene* scene = self.Get()) {
      scene->Pause();
    } else {
      // Left behind on a panel that outlived the flow: the game's own pause.
      UIManager::Instance().ShowPanel<PausePanel>();
    }
    PlayButtonSound();
  });
}

void EpisodeScene::Update() {
  // A second press of the key resumes, like the pause menu's resume button (the
  // keyboard driver taps the in-game pause button with the first).
  if (!EscapePressed() || !Paused() || fw::Time::FrameCount() == pausedFrame_) return;
  Resume();
  escapeResumedFrame_ = fw::Time::FrameCount();
}

bool EpisodeScene::EscapePressed() { return fw::GetInput().GetKeyDown(fw::Key::Escape); }

bool EpisodeScene::Paused() const {
  const fw::GameObject* menu = pauseMenu.Get();
  return menu && menu->ActiveSelf();
}

void EpisodeScene::Pause() {
  // The press that just resumed reaches the pause button too, later in the frame.
  if (Paused() || (EscapePressed() && fw::Time::FrameCount() == escapeResumedFrame_)) return;
  if (fw::Runtime::Current().Scenes().HasPending()) return;
  foundScale_ = fw::Time::TimeScale();
  fw::Time::SetTimeScale(0);
  classic::SetShown(pauseMenu, true);
  pausedFrame_ = fw::Time::FrameCount();
}

void EpisodeScene::Resume() {
  if (!Paused()) return;
  classic::SetShown(pauseMenu, false);
  fw::Time::SetTimeScale(foundScale_);
  PlayButtonSound();
}

void EpisodeScene::Restart() {
  Leave("Episode1");
  PlayButtonSound();
}

void EpisodeScene::Menu() {
  Leave("Menu");
  PlayButtonSound();
}

void EpisodeScene::Finish(bool won) {
  if (fw::Runtime::Current().Scenes().HasPending()) return;
  fw::Store& store = fw::Runtime::Current().GetStore();
  store.SetString("GameOver", won ? "MissionCompleted" : "Crashed");
  store.Save();
  Leave("GameOver");
}

void EpisodeScene::Leave(const char* scene) {
  if (fw::Runtime::Current().Scenes().HasPending()) return;
  if (Paused()) fw::Time::SetTimeScale(foundScale_);
  classic::SetShown(pauseMenu, false);
  UIManager::Instance().HidePanel<GamePanel>();
  classic::LoadBehindOverlay(Loading, scene);
}

FW_REGISTER_COMPONENT(EpisodeScene, fw::Component) {
  t.Field("Loading", &EpisodeScene::Loading)
      .Field("pauseMenu", &EpisodeScene::pauseMenu)
      .Field("episodeText", &EpisodeScene::episodeText)
      .Method("Pause", &EpisodeScene::Pause)
      .Method("Resume", &EpisodeScene::Resume)
      .Method("Restart", &EpisodeScene::Restart)
      .Method("Menu", &EpisodeScene::Menu);
}

}  // namespace fareway
