// The backend of headless runs and tests: plays nothing, remembers everything.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace fw {

class RecordingAudioBackend final : public AudioBackend {
 public:
  struct Started {
    VoiceId voice;
    std::string clip;  // the clip's name
    float volume;
    bool loop;
    float position;
  };
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume;
    bool loop;
    bool paused = false;
    float position;  // where it started or was last moved to
  };

  void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
             float position) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Seek(VoiceId voice, float position) override;

  // Every voice started, in order, whether or not it still plays.
  const std::vector<Started>& Starts() const { return starts_; }
  // A voice started and not yet stopped, or null.
  const Voice* Find(VoiceId voice) const;
  size_t LiveVoices() const { return live_.size(); }
  void Clear();

 private:
  std::vector<Started> starts_;
  std::map<VoiceId, Voice> live_;
};

}  // namespace fw
