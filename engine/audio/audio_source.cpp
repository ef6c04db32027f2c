/*
 * Runs one clip's playback as a small state machine around voice_, the id AudioSystem hands out:
 * zero is stopped, nonzero is playing or paused. Play copies the clip pointer and loop flag, so
 * later edits to those fields wait for the next Play. AudioSystem's frame calls Advance to move
 * time_, and Advance calls Stop when a clip that does not loop runs out.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"

namespace fw {

FW_REGISTER_COMPONENT(AudioSource, Component) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

namespace {
AudioSystem* FindAudio() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->Find<AudioSystem>() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
  // A source is stopped when it is disabled; this only covers one destroyed without its hooks.
  if (voice_)
    if (AudioSystem* audio = FindAudio()) audio->StopVoice(voice_);
}

void AudioSource::Play() {
  AudioSystem& audio = Runtime::Current().Get<AudioSystem>();
  if (voice_) {
    audio.StopVoice(voice_);
    voice_ = 0;
    // Play rewinds a playing source, but a paused one keeps its position: paused at 3 s, it gets a
    // new voice at 3 s.
    if (!paused_) time_ = 0;
  }
  paused_ = false;
  playingClip_.reset();
  if (!clip) {
    time_ = 0;  // nothing to play: the source stays silent
    return;
  }
  if (!IsActiveAndEnabled()) {
    LogError("Cannot play audio clip '" + clip->Name() + "' on inactive object '" + GetGameObject()->Name() + "'");
    return;
  }
  // A position at or past the end starts from 0, as when 3 s was left and the clip is now 2 s
  // long.
  if (!(time_ < clip->Length())) time_ = 0;
  // StartVoice reads playingClip_ and playLoop_ from the source, so both are set before it.
  playingClip_ = clip;
  playLoop_ = loop;
  voice_ = audio.StartVoice(*this, static_cast<float>(time_));
  const std::shared_ptr<const AudioClip> started = playingClip_;  // a listener may stop or restart us
  audio.playbackStarted.Emit(*this, *started);
}

void AudioSource::Pause() {
  if (!voice_ || paused_) return;
  paused_ = true;
  if (AudioSystem* audio = FindAudio()) audio->Backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (!voice_ || !paused_) return;
  paused_ = false;
  if (AudioSystem* audio = FindAudio()) audio->Backend().SetPaused(voice_, false);
}

void AudioSource::Stop() {
  if (voice_)
    if (AudioSystem* audio = FindAudio()) audio->StopVoice(voice_);
  voice_ = 0;
  paused_ = false;
  playingClip_.reset();
  time_ = 0;
}

void AudioSource::SetTime(float seconds) {
  // A running voice is limited by the clip it started with, which may differ from clip by now.
  const AudioClip* target = voice_ ? playingClip_.get() : clip.get();
  if (!target) {
    time_ = 0;
    return;
  }
  if (!(seconds > 0)) seconds = 0;  // NaN too
  time_ = std::min(seconds, target->Length());
  if (voice_)
    if (AudioSystem* audio = FindAudio()) audio->Backend().Seek(voice_, static_cast<float>(time_));
}

float AudioSource::EffectiveVolume() const {
  if (mute) return 0;
  const AudioSystem* audio = FindAudio();
  // NaN is tested first because clamp would pass it through. Volume 0.5 under listener volume 0.5
  // gives 0.25.
  const float own = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  return own * (audio ? audio->ListenerVolume() : 1.0f);
}

void AudioSource::Advance(double seconds) {
  time_ += seconds;
  const double length = playingClip_->Length();
  if (time_ < length) return;
  if (playLoop_ && length > 0) {
    // fmod also covers a step longer than the clip: at length 2 s, 5 s becomes 1 s. A zero length
    // goes to Stop, since fmod by zero gives NaN.
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace fw
