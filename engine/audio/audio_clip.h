// A sound as the game names it: "Sounds/Button" is assets/Sounds/Button.wav (or
// .ogg). The samples are decoded once at load, so a backend can hand them straight
// to the device, and the engine knows each clip's exact length (the voice chain
// waits that long between lines).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/resources.h"

namespace fw {

class AudioClip {
 public:
  AudioClip(std::string name, std::filesystem::path file, int sampleRate, int channels,
            std::vector<int16_t> samples);

  const std::string& Name() const { return name_; }  // file name without extension: "Button"
  const std::filesystem::path& File() const { return file_; }
  int SampleRate() const { return sampleRate_; }     // frames per second
  int Channels() const { return channels_; }
  size_t Frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  float Length() const;                              // seconds
  // Signed 16-bit, native byte order, channels interleaved.
  const std::vector<int16_t>& Samples() const { return samples_; }

 private:
  std::string name_;
  std::filesystem::path file_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
};

// Decodes a WAV or Ogg Vorbis file (by its extension); null with an error line
// naming the file when it cannot be read.
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, Log& log);

template <>
struct ResourceTraits<AudioClip> {
  static constexpr std::array<std::string_view, 2> extensions{".wav", ".ogg"};
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string_view path, Log& log);
};

}  // namespace fw
