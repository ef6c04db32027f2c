// A component that plays one clip at a time. Its play position runs on real time
// (a paused game clock does not hold sounds back); a source that does not loop stops
// by itself at the clip's end. Volume and mute changes reach a playing voice at the
// end of the frame; loop is read when playback starts.
//
// Play starts from the current position: 0, or where Pause or SetTime left it. Play
// on a source already playing starts the clip over. Disabling the source stops it;
// with playOnAwake it starts again whenever it becomes enabled with a clip.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace fw {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const { return voice_ != 0 && !paused_; }
  bool IsPaused() const { return voice_ != 0 && paused_; }

  // Play position in seconds, within the clip.
  float Time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);

  // The volume the device plays at: volume x listener volume, 0 when muted.
  float EffectiveVolume() const;
  // The clip of the current playback (clip may have been changed since), or null.
  const std::shared_ptr<const AudioClip>& PlayingClip() const { return playingClip_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  // The play clock moved on by seconds of real time.
  void Advance(double seconds);

  std::shared_ptr<const AudioClip> playingClip_;
  VoiceId voice_ = 0;  // 0: nothing started
  bool paused_ = false;
  bool playLoop_ = false;
  double time_ = 0;
};

}  // namespace fw
