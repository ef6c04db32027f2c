// The runtime's sound: the listener volume, the backend that makes voices audible,
// and the clocks of every playing source. Headless runs and tests get the recording
// backend; the windowed front end installs its own with SetBackend.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/service.h"
#include "engine/core/signal.h"

namespace fw {

class AudioClip;
class AudioSource;
class RecordingAudioBackend;
class Runtime;

class AudioSystem final : public Service {
 public:
  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;

  // 0..1, over every source. Playing voices follow at once.
  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  AudioBackend& Backend() { return *backend_; }
  // Voices that play or are paused carry on in the new backend from where they are.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  // The backend when it is the recording one (the default), else null.
  RecordingAudioBackend* Recording() { return recording_; }

  // A source started playing a clip (not on UnPause): the runner's `sound` events.
  Signal<const AudioSource&, const AudioClip&> playbackStarted;

  size_t ActiveVoices() const { return active_.size(); }

  void BeginFrame() override;
  void EndFrame() override;

 private:
  friend class AudioSource;

  struct Active {
    Ref<AudioSource> source;
    VoiceId voice;
    float sentVolume;
  };

  VoiceId StartVoice(AudioSource& source, float position);
  void StopVoice(VoiceId voice);
  void SyncVolumes();

  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  RecordingAudioBackend* recording_ = nullptr;
  float listenerVolume_ = 1;
  VoiceId nextVoice_ = 0;
  std::vector<Active> active_;
};

}  // namespace fw
