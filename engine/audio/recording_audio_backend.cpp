/*
 * Stands in for a sound device by keeping two records: starts_, a log that grows with each Start,
 * and live_, the present state of voices not yet stopped.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/audio/audio_clip.h"

namespace fw {

void RecordingAudioBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                  float position) {
  // The name is copied into the log before clip is moved into live_ below.
  starts_.push_back({voice, clip ? clip->Name() : std::string(), volume, loop, position});
  live_[voice] = Voice{std::move(clip), volume, loop, false, position};
}

void RecordingAudioBackend::Stop(VoiceId voice) { live_.erase(voice); }

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
  // An id that is not live is ignored, so a late call cannot bring a stopped voice back.
  if (auto it = live_.find(voice); it != live_.end()) it->second.paused = paused;
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = live_.find(voice); it != live_.end()) it->second.volume = volume;
}

void RecordingAudioBackend::Seek(VoiceId voice, float position) {
  if (auto it = live_.find(voice); it != live_.end()) it->second.position = position;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId voice) const {
  auto it = live_.find(voice);
  return it == live_.end() ? nullptr : &it->second;
}

void RecordingAudioBackend::Clear() {
  starts_.clear();
  live_.clear();
}

}  // namespace fw
