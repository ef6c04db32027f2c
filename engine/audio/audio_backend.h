// What turns voices into sound: the desktop's mixer, or the recording backend that
// headless runs and tests use. The engine keeps every source's clock itself (play
// position, end of a clip, looping), so a backend only follows orders and never
// reports back; it stays free of any engine state but the clip it is handed.
//
// Every call comes from the main thread. A voice id names one playback from Start
// until Stop and is never reused.
#pragma once

#include <cstdint>
#include <memory>

namespace fw {

class AudioClip;

using VoiceId = uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Plays clip from `position` seconds. volume is 0..1 and already includes the
  // listener volume and the source's mute. loop is fixed for the voice's life.
  // The backend may keep the clip for as long as it plays it.
  virtual void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                     float position) = 0;
  // Also called for a voice that already ran to its end on the device; ignore those.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Seek(VoiceId voice, float position) = 0;
};

}  // namespace fw
