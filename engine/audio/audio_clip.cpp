/*
 * Decodes a whole WAV or Ogg Vorbis file into interleaved 16-bit samples in native byte order,
 * keeping the file's own sample rate and channel count. LoadAudioClip picks the decoder by file
 * extension, and the resource loader simply forwards to it. The decoders don't log: they hand back
 * either the sound or a reason, and LoadAudioClip turns a reason into one log line and a null
 * pointer.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cctype>
#include <cstring>
#include <optional>

#include <fmt/format.h>

namespace fw {

namespace {

struct Decoded {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;
};

// Either the decoded sound or why it could not be read.
struct DecodeResult {
  // Empty means failure, and only then does error matter. A file that decodes to zero samples
  // still counts as a success.
  std::optional<Decoded> sound;
  std::string error;
};

DecodeResult Fail(std::string error) { return {std::nullopt, std::move(error)}; }

// SDL reads every WAV flavour (PCM of any width, float, ADPCM) without its audio
// subsystem running, so headless builds decode the same clips the desktop plays.
DecodeResult DecodeWav(const std::filesystem::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return Fail(SDL_GetError());
  SDL_AudioSpec wav{};
  Uint8* raw = nullptr;
  Uint32 rawLength = 0;
  // The 1 makes SDL close rw whether or not loading succeeds, so closing it here too would be a
  // double close.
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &raw, &rawLength)) return Fail(SDL_GetError());
  struct FreeWav {
    Uint8* p;
    ~FreeWav() { SDL_FreeWAV(p); }
  } freeWav{raw};

  if (wav.channels < 1 || wav.freq < 1) return Fail("no channels or no sample rate");
  SDL_AudioCVT cvt;
  // Rate and channels are equal on both sides, so only the sample format changes. A file already
  // in native 16-bit leaves cvt.needed at 0 and is copied as it is.
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq) < 0)
    return Fail(SDL_GetError());
  // Whole frames only: a file cut short mid-frame keeps what it has.
  const Uint32 frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8u * wav.channels;
  // With 16-bit stereo a frame is 4 bytes, so 1003 bytes are cut to 1000.
  const Uint32 length = frameBytes ? rawLength - rawLength % frameBytes : 0;

  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // sound become 2000.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.needed ? cvt.len_mult : 1));
  if (length) std::memcpy(buffer.data(), raw, length);
  size_t converted = length;
  if (cvt.needed && length) {
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) return Fail(SDL_GetError());
    converted = static_cast<size_t>(cvt.len_cvt);
  }
  Decoded out;
  out.sampleRate = wav.freq;
  out.channels = wav.channels;
  out.samples.resize(converted / sizeof(int16_t));
  if (!out.samples.empty()) std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(int16_t));
  return {std::move(out), {}};
}

std::string VorbisError(long code) {
  switch (code) {
    case OV_EREAD: return "read error";
    case OV_ENOTVORBIS: return "not Vorbis data";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EFAULT: return "internal decoder fault";
    case OV_EBADLINK: return "corrupt stream link";
    default: return fmt::format("decoder error {}", code);
  }
}

DecodeResult DecodeOgg(const std::filesystem::path& file) {
  OggVorbis_File vf;
  // The clearing guard comes after this check because a failed open leaves nothing to clear.
  if (int rc = ov_fopen(file.c_str(), &vf); rc != 0) return Fail(VorbisError(rc));
  struct Clear {
    OggVorbis_File* vf;
    ~Clear() { ov_clear(vf); }
  } clear{&vf};

  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->rate < 1) return Fail("no channels or no sample rate");
  Decoded out;
  out.sampleRate = static_cast<int>(info->rate);
  out.channels = info->channels;
  // The total is only a hint for reserving memory. An unknown length, or one of 2^26 frames or
  // more (about 25 minutes at 44.1 kHz), skips the reserve and the vector grows as it decodes.
  if (const ogg_int64_t frames = ov_pcm_total(&vf, -1); frames > 0 && frames < (int64_t{1} << 26))
    out.samples.reserve(static_cast<size_t>(frames) * static_cast<size_t>(out.channels));

  constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;
  char chunk[16384];
  int section = 0;
  for (;;) {
    // Asks for signed 2-byte samples. The result is a byte count, often less than the chunk, with
    // 0 at the end of the file.
    const long n = ov_read(&vf, chunk, sizeof chunk, kBigEndian, 2, 1, &section);
    if (n == 0) break;
    // OV_HOLE is negative too, so it must be tested before the general error check.
    if (n == OV_HOLE) continue;  // a damaged page: skip it, as players do
    if (n < 0) return Fail(VorbisError(n));
    // Each link of a chained file may have its own format, but a clip has a single rate and
    // channel count.
    const vorbis_info* now = ov_info(&vf, section);
    if (!now || now->channels != out.channels || now->rate != info->rate)
      return Fail("chained streams with different formats");
    const size_t count = static_cast<size_t>(n) / sizeof(int16_t);
    const size_t at = out.samples.size();
    out.samples.resize(at + count);
    std::memcpy(out.samples.data() + at, chunk, count * sizeof(int16_t));
  }
  out.samples.resize(out.samples.size() - out.samples.size() % static_cast<size_t>(out.channels));
  return {std::move(out), {}};
}

// ext must be lower case and include the dot; ".OGG" then matches ".ogg". The unsigned char cast
// matters because tolower is undefined for negative values.
bool HasExtension(const std::filesystem::path& file, std::string_view ext) {
  std::string e = file.extension().string();
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == ext;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, int sampleRate, int channels,
                     std::vector<int16_t> samples)
    : name_(std::move(name)),
      file_(std::move(file)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {}

// Dividing in double keeps frame counts above 2^24 exact until the final rounding. The rate must
// not be zero, which both decoders check.
float AudioClip::Length() const {
  return static_cast<float>(static_cast<double>(Frames()) / static_cast<double>(sampleRate_));
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, Log& log) {
  DecodeResult result;
  if (HasExtension(file, ".ogg")) {
    result = DecodeOgg(file);
  } else if (HasExtension(file, ".wav")) {
    result = DecodeWav(file);
  } else {
    result = Fail("not a .wav or .ogg file");
  }
  if (!result.sound) {
    log.Error(fmt::format("Cannot read audio clip {}: {}", file.string(), result.error));
    return nullptr;
  }
  Decoded& d = *result.sound;
  // The clip is named after the file without folder or extension, and takes over the samples
  // without copying them.
  return std::make_shared<AudioClip>(file.stem().string(), file, d.sampleRate, d.channels, std::move(d.samples));
}

std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::Load(const std::filesystem::path& file, std::string_view,
                                                           Log& log) {
  return LoadAudioClip(file, log);
}

}  // namespace fw
