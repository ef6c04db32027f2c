// The audio player: the music track on its own source, one-shot effects on
// temporary objects that remove themselves, chains of random voice lines, and the
// global sound switch of the settings screen. Volumes come from the profile at the
// moment something starts. One player serves the whole run of the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fareway {

class BKMusic : public fw::Component {
 public:
  // The live player. A game without one (a test scene) gets one made on the spot.
  static BKMusic& Instance();
  // The live player, or null; never makes one.
  static BKMusic* Find();

  fw::Ref<fw::AudioSource> bgmSource;
  std::vector<fw::Ref<fw::AudioSource>> BtnSources;
  std::vector<std::string> talkVoiceRes;
  bool isStopVoice = false;

  void PlayMusic(const std::string& res);
  void PlaySound(const std::string& res);
  void PlaySound(const std::string& res, float desTime);
  void PlaySound(int num);
  void PlayVoice();
  void PlayVoice(const std::vector<std::shared_ptr<const fw::AudioClip>>& clips);
  void ClaerVoice();
  void StopSounds();
  void OpenSounds();

 protected:
  void Awake() override;

 private:
  fw::GameObject* CreateSoundTempObj(std::shared_ptr<const fw::AudioClip> clip);
  void FollowVoice(fw::GameObject* line, const std::string& what, std::vector<std::shared_ptr<const fw::AudioClip>> clips);
  fw::Coroutine NextVoice(fw::Ref<fw::GameObject> line, float length, std::vector<std::shared_ptr<const fw::AudioClip>> clips);
};

}  // namespace fareway
