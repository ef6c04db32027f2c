/*
 * Plays the engine's voices on SDL_mixer channels. Start takes a converted copy of the clip from
 * Convert, an unowned channel from FreeChannel, and hands both to Play, which Seek also uses to
 * begin again elsewhere. A mixer chunk here only points at sample bytes held by the voice, so
 * Release must halt the channel and free the chunk before those bytes change or go away. A voice
 * keeps its channel until Stop, even after its sound has ended.
 */
#include "engine/desktop/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace fw {

namespace {

// The starting count; FreeChannel doubles it when voices own every channel.
constexpr int kFirstChannels = 32;

// On a machine with no sound card and no sound server, asking ALSA anyway only
// fills the terminal with its complaints; say it once instead.
bool NoSoundHardware() {
#ifdef __linux__
  // A driver named in the environment may need no card, so that choice is left for SDL to try.
  if (std::getenv("SDL_AUDIODRIVER")) return false;
  // No /proc/asound at all: ALSA has no cards either.
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) return false;
  // A sound server's socket is enough without a local card. The error code keeps exists from
  // throwing on an unreadable path.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime && (std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", ec) ||
                  std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", ec)))
    return false;
  return true;
#else
  return false;
#endif
}

// Maps 0..1 onto SDL_mixer's 0..128, so 0.5 gives 64 and anything above 1 gives 128.
int ToMixerVolume(float v) {
  if (!(v > 0)) return 0;  // NaN too
  return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (NoSoundHardware()) {
    error = "the system has no sound card";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL cannot start its audio: ") + SDL_GetError();
    return nullptr;
  }
  // The device may keep its own rate and channel count but must accept 16-bit samples. The figures
  // really in use are asked back below, and Convert aims at those.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    error = std::string("the audio device does not open: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // The constructor is private, so make_unique cannot reach it.
  auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(rate, format, channels));
  backend->mixerChannels_ = Mix_AllocateChannels(kFirstChannels);
  return backend;
}

// A frame is one sample for each channel: 16-bit stereo takes 16 / 8 * 2 = 4 bytes. At least one
// channel is assumed because this size is used as a divisor.
MixerAudioBackend::MixerAudioBackend(int rate, uint16_t format, int channels)
    : rate_(rate), format_(format), channels_(channels),
      frameBytes_(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(channels, 1)) {}

// Channels stop first, then chunks are freed while the mixer is still open. SDL as a whole shuts
// down only when no other subsystem, such as video, is still running.
MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [id, v] : voices_) Release(v);
  voices_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::shared_ptr<MixerAudioBackend::Converted> MixerAudioBackend::Convert(const std::shared_ptr<const AudioClip>& clip) {
  // Clips nobody holds any more (and no voice plays) give their copy back.
  std::erase_if(converted_, [](const auto& kv) { return kv.second.use_count() == 1 && kv.second->clip.use_count() == 1; });
  // A cached copy holds its clip, so the address used as key cannot pass to another clip while the
  // entry lives. The clip asked for is also held by the caller, so the sweep above spares it.
  if (auto it = converted_.find(clip.get()); it != converted_.end() && it->second->clip == clip) return it->second;

  const auto& samples = clip->Samples();
  if (samples.empty() || clip->Channels() <= 0 || clip->SampleRate() <= 0) {
    // insert reports whether the clip is new to the set, so a broken sound started over and over
    // is logged once.
    if (reported_.insert(clip.get()).second)
      LogError(fmt::format("Sound {} has no samples to play", clip->File().string()));
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(), format_,
                        static_cast<Uint8>(channels_), rate_) < 0) {
    if (reported_.insert(clip.get()).second)
      LogError(fmt::format("Sound {} cannot be converted for the audio device: {}", clip->File().string(), SDL_GetError()));
    return nullptr;
  }
  auto out = std::make_shared<Converted>();
  out->clip = clip;
  const size_t inBytes = samples.size() * sizeof(int16_t);
  // SDL converts in place and may need more room than the input along the way; len_mult says how
  // many times more. len_cvt gives the final size afterwards.
  out->bytes.resize(inBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(out->bytes.data(), samples.data(), inBytes);
  if (cvt.needed) {
    cvt.buf = out->bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      if (reported_.insert(clip.get()).second)
        LogError(fmt::format("Sound {} cannot be converted for the audio device: {}", clip->File().string(), SDL_GetError()));
      return nullptr;
    }
    out->bytes.resize(static_cast<size_t>(cvt.len_cvt));
  } else {
    out->bytes.resize(inBytes);
  }
  // Whole frames only.
  out->bytes.resize(out->bytes.size() / static_cast<size_t>(frameBytes_) * static_cast<size_t>(frameBytes_));
  converted_[clip.get()] = out;
  return out;
}

// Goes by which voices own a channel, not by what is sounding, since a finished or paused voice
// still owns its own. With all 32 taken the mixer grows to 64 and channel 32 is returned; -1 means
// it could not grow.
int MixerAudioBackend::FreeChannel() {
  std::vector<bool> used(static_cast<size_t>(mixerChannels_), false);
  for (const auto& [id, v] : voices_)
    if (v.channel >= 0 && v.channel < mixerChannels_) used[static_cast<size_t>(v.channel)] = true;
  for (int c = 0; c < mixerChannels_; ++c)
    if (!used[static_cast<size_t>(c)]) return c;
  const int first = mixerChannels_;
  mixerChannels_ = Mix_AllocateChannels(mixerChannels_ * 2);
  return first < mixerChannels_ ? first : -1;
}

// The channel number and converted data stay, so Play can start the same voice again.
void MixerAudioBackend::Release(Voice& v) {
  if (v.channel >= 0) Mix_HaltChannel(v.channel);
  if (v.chunk) Mix_FreeChunk(v.chunk);
  v.chunk = nullptr;
  v.rotated.clear();
}

void MixerAudioBackend::Play(Voice& v, float position) {
  Release(v);
  const std::vector<uint8_t>& bytes = v.data->bytes;
  const size_t frames = bytes.size() / static_cast<size_t>(frameBytes_);
  if (frames == 0) return;
  // Seconds become a whole frame, and a negative position starts at 0. At 44100 Hz, 1.5 s is frame
  // 66150; in a looping clip of 44100 frames that wraps to frame 22050.
  auto frame = static_cast<size_t>(std::max(0.0, std::floor(static_cast<double>(position) * rate_)));
  if (v.loop) frame %= frames;
  if (frame >= frames) return;  // past the end: nothing left to hear
  const size_t offset = frame * static_cast<size_t>(frameBytes_);
  uint8_t* start = nullptr;
  size_t length = 0;
  // The mixer loops a chunk from its first byte, so the bytes are turned round: frames ABCD
  // entered at C are stored as CDAB. From frame 0 the shared copy serves as it is.
  if (v.loop && offset > 0) {
    v.rotated.reserve(bytes.size());
    v.rotated.assign(bytes.begin() + static_cast<ptrdiff_t>(offset), bytes.end());
    v.rotated.insert(v.rotated.end(), bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(offset));
    start = v.rotated.data();
    length = v.rotated.size();
  } else {
    start = const_cast<uint8_t*>(bytes.data()) + offset;
    length = bytes.size() - offset;
  }
  // The chunk borrows these bytes without copying them; v.data or v.rotated keeps them alive until
  // Release.
  v.chunk = Mix_QuickLoad_RAW(start, static_cast<Uint32>(length));
  if (!v.chunk) return;
  // Set before playing, as the channel may still carry the level of an earlier voice.
  Mix_Volume(v.channel, ToMixerVolume(v.volume));
  if (Mix_PlayChannel(v.channel, v.chunk, v.loop ? -1 : 0) < 0) return;
  // A paused voice that is sought stays paused at its new place.
  if (v.paused) Mix_Pause(v.channel);
}

void MixerAudioBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                              float position) {
  if (!clip) return;
  // Starting an id again drops its old voice first, which frees that channel and clears its paused
  // state. A null clip returns before this and leaves the voice as it was.
  Stop(voice);
  std::shared_ptr<Converted> data = Convert(clip);
  if (!data) return;
  const int channel = FreeChannel();
  if (channel < 0) return;
  Voice& v = voices_[voice];
  v.channel = channel;
  v.data = std::move(data);
  v.loop = loop;
  v.volume = volume;
  Play(v, position);
}

void MixerAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Release(it->second);
  voices_.erase(it);
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Remembered even when nothing is loaded, so a later Seek begins in the right state.
  it->second.paused = paused;
  if (!it->second.chunk) return;
  if (paused) Mix_Pause(it->second.channel);
  else Mix_Resume(it->second.channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  Mix_Volume(it->second.channel, ToMixerVolume(volume));
}

void MixerAudioBackend::Seek(VoiceId voice, float position) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Play(it->second, position);
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1 : it->second.channel;
}

bool MixerAudioBackend::Playing(VoiceId voice) const {
  const int c = ChannelOf(voice);
  // SDL_mixer counts a paused channel as playing, so this can be true together with Paused.
  return c >= 0 && Mix_Playing(c) != 0;
}

bool MixerAudioBackend::Paused(VoiceId voice) const {
  const int c = ChannelOf(voice);
  return c >= 0 && Mix_Paused(c) != 0;
}

int MixerAudioBackend::MixerVolume(VoiceId voice) const {
  const int c = ChannelOf(voice);
  // A volume of -1 asks for the current level without changing it.
  return c >= 0 ? Mix_Volume(c, -1) : 0;
}

}  // namespace fw
