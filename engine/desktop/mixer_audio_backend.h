// The engine's voices through SDL_mixer: each voice plays on a mixer channel of its
// own, from a copy of the clip's samples converted once to the device's format.
// Starting part-way into a looping clip plays a rotated copy, which loops exactly
// as the clip would from that point.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace fw {

class AudioClip;

class MixerAudioBackend final : public AudioBackend {
 public:
  // The backend on the default audio device, or null and why there is no device.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop, float position) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Seek(VoiceId voice, float position) override;

  // What the device is doing with a voice (for tests): its channel or -1, and SDL_mixer's view.
  int ChannelOf(VoiceId voice) const;
  bool Playing(VoiceId voice) const;
  bool Paused(VoiceId voice) const;
  int MixerVolume(VoiceId voice) const;  // 0..128
  int DeviceRate() const { return rate_; }
  size_t ConvertedClips() const { return converted_.size(); }

 private:
  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    std::vector<uint8_t> bytes;  // device format
  };
  struct Voice {
    int channel = -1;
    std::shared_ptr<Converted> data;
    std::vector<uint8_t> rotated;
    Mix_Chunk* chunk = nullptr;
    bool loop = false;
    bool paused = false;
    float volume = 1;
  };

  MixerAudioBackend(int rate, uint16_t format, int channels);
  std::shared_ptr<Converted> Convert(const std::shared_ptr<const AudioClip>& clip);
  void Play(Voice& v, float position);
  void Release(Voice& v);
  int FreeChannel();

  int rate_;
  uint16_t format_;
  int channels_;
  int frameBytes_;
  std::map<VoiceId, Voice> voices_;
  std::map<const AudioClip*, std::shared_ptr<Converted>> converted_;
  std::set<const AudioClip*> reported_;  // clips whose failure is already in the log
  int mixerChannels_ = 0;
};

}  // namespace fw
