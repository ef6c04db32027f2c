/*
 * Keeps a table of the voices that play or are paused, and passes their starts, stops and volumes
 * to one backend. Sources open and close voices through StartVoice and StopVoice; BeginFrame moves
 * their clocks and EndFrame sends the volumes that changed. The table outlives a backend, which
 * lets SetBackend rebuild the voices in a new one.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/scene/runtime.h"

namespace fw {

// Null installs the recording backend, so backend_ is set before a source can use it.
AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime) { SetBackend(nullptr); }

AudioSystem::~AudioSystem() {
  for (const Active& a : active_) backend_->Stop(a.voice);
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  SyncVolumes();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_)
    for (const Active& a : active_) backend_->Stop(a.voice);
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
  recording_ = dynamic_cast<RecordingAudioBackend*>(backend_.get());
  for (const Active& a : active_) {
    const AudioSource* source = a.source.Get();
    if (!source) continue;  // dropped at the next frame
    // The ids and sentVolume carry over, so sources keep their handles and SyncVolumes still
    // compares with what the device was told.
    backend_->Start(a.voice, source->playingClip_, a.sentVolume, source->playLoop_, source->Time());
    if (source->paused_) backend_->SetPaused(a.voice, true);
  }
}

VoiceId AudioSystem::StartVoice(AudioSource& source, float position) {
  // Counting up first makes the first id 1; 0 is how a source says it has no voice.
  const VoiceId voice = ++nextVoice_;
  const float volume = source.EffectiveVolume();
  backend_->Start(voice, source.playingClip_, volume, source.playLoop_, position);
  active_.push_back({Ref<AudioSource>(&source), voice, volume});
  return voice;
}

void AudioSystem::StopVoice(VoiceId voice) {
  std::erase_if(active_, [voice](const Active& a) { return a.voice == voice; });
  backend_->Stop(voice);
}

void AudioSystem::SyncVolumes() {
  for (Active& a : active_) {
    const AudioSource* source = a.source.Get();
    if (!source) continue;
    const float volume = source->EffectiveVolume();
    if (volume == a.sentVolume) continue;
    a.sentVolume = volume;
    backend_->SetVolume(a.voice, volume);
  }
}

void AudioSystem::BeginFrame() {
  // The real time this frame stands for has passed for every playing voice.
  const double dt = runtime_.GetTime().unscaledDeltaTime;
  const auto snapshot = active_;  // a clip that ends removes its entry
  for (const Active& a : snapshot) {
    AudioSource* source = a.source.Get();
    if (!source) {
      // A dead source has no clock left to reach the clip's end, so its voice is dropped here.
      StopVoice(a.voice);
    } else if (source->voice_ == a.voice && !source->paused_) {
      source->Advance(dt);
    }
  }
}

void AudioSystem::EndFrame() { SyncVolumes(); }

}  // namespace fw
