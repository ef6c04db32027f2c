// The SDL_mixer backend on SDL's silent "dummy" device: what each engine order does
// to the mixer's channels, and sounds that cannot play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/desktop/mixer_audio_backend.h"

namespace fw {
namespace {

// Drives MixerAudioBackend by voice id and reads the result back through ChannelOf, Playing,
// Paused and MixerVolume. Clips with sound are synthesized in memory as a sawtooth, so no sound
// files are needed, and the fixture opens a new backend for each test, skipping the test when none
// can be had. The last test instead gives the backend to a Runtime's AudioSystem, so that the
// orders come from an AudioSource.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds, int rate = 22050) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
  // Each run of 50 samples climbs from -10000 to 9600 in steps of 400, inside the int16_t range;
  // at 22050 Hz that repeats 441 times a second.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  return std::make_shared<AudioClip>(name, name + ".wav", rate, 1, std::move(samples));
}

class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Open, since SDL picks its audio driver from this variable when audio starts
    // up.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    backend = MixerAudioBackend::Open(why);
    if (!backend) GTEST_SKIP() << why;
  }
  void TearDown() override { backend.reset(); }
  std::unique_ptr<MixerAudioBackend> backend;
};

TEST_F(MixerBackendTest, VoicesPlayPauseChangeVolumeAndStopOnTheirOwnChannels) {
  const auto music = Tone("BGM", 2), click = Tone("Button", 0.3f);
  backend->Start(1, music, 0.5f, true, 0);
  backend->Start(2, click, 1, false, 0);
  ASSERT_GE(backend->ChannelOf(1), 0);
  EXPECT_NE(backend->ChannelOf(1), backend->ChannelOf(2));
  EXPECT_TRUE(backend->Playing(1));
  EXPECT_TRUE(backend->Playing(2));
  // SDL_mixer counts volume from 0 to 128, so 0.5 gives 64 and the later 0.25 gives 32.
  EXPECT_EQ(backend->MixerVolume(1), 64);

  backend->SetPaused(1, true);
  EXPECT_TRUE(backend->Paused(1));
  backend->SetVolume(1, 0.25f);
  EXPECT_EQ(backend->MixerVolume(1), 32);
  backend->SetPaused(1, false);
  EXPECT_FALSE(backend->Paused(1));

  backend->Stop(2);
  EXPECT_EQ(backend->ChannelOf(2), -1);
  backend->Stop(2);   // again: nothing to do
  backend->Stop(99);  // never started
  EXPECT_TRUE(backend->Playing(1));
}

TEST_F(MixerBackendTest, SeekingKeepsAPausedVoicePausedAndPastTheEndIsSilence) {
  const auto line = Tone("Voice0", 1);
  backend->Start(1, line, 1, false, 0);
  backend->SetPaused(1, true);
  backend->Seek(1, 0.5f);
  EXPECT_TRUE(backend->Paused(1));
  backend->Seek(1, 5);  // beyond a clip that does not loop
  EXPECT_FALSE(backend->Playing(1));
  backend->Start(2, line, 1, true, 5.25f);  // a loop wraps round instead
  EXPECT_TRUE(backend->Playing(2));
}

TEST_F(MixerBackendTest, MoreVoicesThanChannelsGetMoreChannels) {
  const auto click = Tone("Button", 0.5f);
  // Forty voices outnumber the 8 channels SDL_mixer allocates by default; checking only after all
  // have started also catches one voice taking another's channel.
  for (VoiceId v = 1; v <= 40; ++v) backend->Start(v, click, 1, false, 0);
  for (VoiceId v = 1; v <= 40; ++v) EXPECT_TRUE(backend->Playing(v)) << v;
}

TEST_F(MixerBackendTest, AClipWithoutSamplesIsOneLogLineAndNoVoice) {
  Runtime runtime;
  auto log = std::make_shared<MemoryLogSink>();
  runtime.GetLog().AddSink(log);
  const auto empty = std::make_shared<AudioClip>("Broken", "Sounds/Broken.wav", 22050, 1, std::vector<int16_t>{});
  backend->Start(1, empty, 1, false, 0);
  backend->Start(2, empty, 1, false, 0);
  EXPECT_EQ(backend->ChannelOf(1), -1);
  // Both starts use the same clip, yet the line may appear only once.
  EXPECT_EQ(log->Count("Sound Sounds/Broken.wav has no samples to play"), 1u);
  backend->Start(3, nullptr, 1, false, 0);
  EXPECT_EQ(backend->ChannelOf(3), -1);
}

TEST_F(MixerBackendTest, TheEngineCarriesPlayingSourcesOverToTheMixer) {
  Runtime runtime;
  auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
  source->clip = Tone("BGM", 3);
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  runtime.RunFor(0.5);
  // Taken before the move, which leaves the fixture's backend null; the pointer is good only while
  // the AudioSystem keeps the backend.
  MixerAudioBackend* mixer = backend.get();
  runtime.Get<AudioSystem>().SetBackend(std::move(backend));
  ASSERT_EQ(runtime.Get<AudioSystem>().ActiveVoices(), 1u);
  // The voice the engine started is playing on the device, at the source's volume.
  bool found = false;
  // The engine picks the voice id itself, so the first few are tried.
  for (VoiceId v = 1; v <= 4; ++v) {
    if (!mixer->Playing(v)) continue;
    found = true;
    EXPECT_EQ(mixer->MixerVolume(v), 64);
  }
  EXPECT_TRUE(found);
  source->Pause();
  runtime.Step(1.0 / 60);
  for (VoiceId v = 1; v <= 4; ++v) {
    if (mixer->ChannelOf(v) < 0) continue;
    EXPECT_TRUE(mixer->Paused(v));
  }
}

}  // namespace
}  // namespace fw
