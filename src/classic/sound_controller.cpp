/*
 * Keeps the listener volume and two child marks in step with one stored flag, "vol". Start applies
 * the flag without writing it, while OnButton and OffButton write it, save and then apply. Switch
 * chooses between those two from the stored flag, not from the marks.
 */
#include "classic/sound_controller.h"

#include "classic/classic_flow.h"
#include "core/brawn_manager.h"
#include "core/panel_controls.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"

namespace fareway {

namespace {

void SetOutputVolume(float volume) { fw::Runtime::Current().Get<fw::AudioSystem>().SetListenerVolume(volume); }

}  // namespace

void SoundController::Start() {
  const bool muted = classic::StoredInt("vol") != 0;
  SetOutputVolume(muted ? 0.0f : 1.0f);
  Marks(muted);
}

void SoundController::OnButton() {
  classic::StoreInt("vol", 0);
  classic::Save();
  SetOutputVolume(1);
  Marks(false);
}

void SoundController::OffButton() {
  classic::StoreInt("vol", 1);
  classic::Save();
  SetOutputVolume(0);
  Marks(true);
}

void SoundController::Switch() {
  if (classic::StoredInt("vol") != 0) {
    OnButton();
  } else {
    OffButton();
  }
  // Comes after the change, so the click goes out at the new volume.
  PlayButtonSound();
}

void SoundController::RestoreHubVolume() {
  BrawnManager& profile = BrawnManager::Instance();
  // Silence needs both values at exactly 0: music 0 with sound 1 gives full volume. "vol" is left
  // alone, so the flow's own choice survives leaving it.
  SetOutputVolume(profile.MusicValue() == 0 && profile.SoundValue() == 0 ? 0.0f : 1.0f);
}

void SoundController::Marks(bool muted) {
  fw::GameObject* self = GetGameObject();
  // Callers set the volume before the marks, so missing children cost only the picture, not the
  // switch itself.
  if (self->ChildCount() < 2) {
    fw::LogError("SoundController '" + self->Name() + "': the switch needs its sound-on and muted marks (children 0, 1)");
    return;
  }
  self->GetChild(0)->SetActive(!muted);
  self->GetChild(1)->SetActive(muted);
}

FW_REGISTER_COMPONENT(SoundController, fw::Component) {
  t.Method("OnButton", &SoundController::OnButton)
      .Method("OffButton", &SoundController::OffButton)
      .Method("Switch", &SoundController::Switch);
}

}  // namespace fareway
