// The audio player: effects on temporary objects that go after 1 s, the volume
// reset at every launch, the global sound switch and the voice chain.
#include <gtest/gtest.h>

#include "core/bk_music.h"
#include "core/brawn_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "support/game_harness.h"

namespace fareway {
namespace {

// Boots the game to its start scene and checks sounds through what they leave behind: tagged
// temporary objects, log events, stored volumes and the audio system's state. A test plays
// something through the player, advances frames or seconds, and counts the objects still alive.
// Removal is checked after at least one further frame, not straight after the call that causes it.
size_t TempSounds() { return fw::FindGameObjectsWithTag("TempSounds").size(); }

class AudioPlayerTest : public ::testing::Test {
 protected:
  // The saved volumes are deliberately not 1, so reading 1 after boot proves that the launch
  // ignored them.
  testing::GameHarness game{testing::HarnessOptions{
      .store = {{"GameMusicValue", 0.25f}, {"GameSoundValue", 0.0f}}}};
  // The start scene brings the player; its music starts with the scene.
  BKMusic& player = (game.Boot().Frames(3), BKMusic::Instance());
  // Members initialise in order: game first, then player, whose initialiser boots the scene, and
  // only then this lookup in the running game.
  fw::AudioSystem& audio = game.Runtime().Get<fw::AudioSystem>();
};

TEST_F(AudioPlayerTest, EveryLaunchStartsAtFullVolume) {
  EXPECT_FLOAT_EQ(BrawnManager::Instance().MusicValue(), 1.0f);
  EXPECT_FLOAT_EQ(BrawnManager::Instance().SoundValue(), 1.0f);
  ASSERT_NE(player.bgmSource.Get(), nullptr);
  EXPECT_TRUE(player.bgmSource->IsPlaying()) << "the start scene plays the music";
  EXPECT_FLOAT_EQ(player.bgmSource->volume, 1.0f);
  EXPECT_TRUE(game.Logged("播放音乐BGM"));
}

TEST_F(AudioPlayerTest, AnEffectLivesOnATemporaryObjectForOneSecond) {
  const size_t before = TempSounds();
  player.PlaySound("Sounds/Button");
  ASSERT_EQ(TempSounds(), before + 1);
  fw::GameObject* effect = fw::FindGameObjectsWithTag("TempSounds").back();
  EXPECT_EQ(effect->Name(), "SoundTempObj");
  fw::Ref<fw::GameObject> ref(effect);
  // At 60 frames a second, 59 frames end just before the one-second mark and 61 just after it.
  game.Frames(59);
  EXPECT_TRUE(ref);
  game.Frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(AudioPlayerTest, AMissingClipPlaysNothingAndStillGoes) {
  player.PlaySound("Sounds/NoSuchSound");
  fw::Ref<fw::GameObject> effect(fw::FindGameObjectsWithTag("TempSounds").back());
  EXPECT_TRUE(game.LoggedError());
  game.Wait(1.1);
  EXPECT_FALSE(effect);
}

TEST_F(AudioPlayerTest, SoundSwitchMutesTheListenerAndStoresTheVolumes) {
  player.PlaySound("Sounds/Button");
  player.PlaySound("Sounds/Win");
  player.StopSounds();
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 0.0f);
  EXPECT_FLOAT_EQ(game.Store().GetFloat("GameMusicValue", -1), 0.0f);
  EXPECT_FLOAT_EQ(game.Store().GetFloat("GameSoundValue", -1), 0.0f);
  game.Frames(1);
  EXPECT_EQ(TempSounds(), 0u) << "both effects go in the same frame";
  EXPECT_TRUE(player.bgmSource->IsPlaying()) << "the music plays on, silently";
  // Still playing but with an effective volume of 0: the switch silences the listener and leaves
  // the source running.
  EXPECT_FLOAT_EQ(player.bgmSource->EffectiveVolume(), 0.0f);

  player.OpenSounds();
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 1.0f);
  EXPECT_FLOAT_EQ(player.bgmSource->EffectiveVolume(), 1.0f);
  EXPECT_FLOAT_EQ(game.Store().GetFloat("GameSoundValue", -1), 1.0f);
}

TEST_F(AudioPlayerTest, VoiceChainFollowsEachLineAndStopsForGood) {
  player.PlayVoice();
  EXPECT_EQ(TempSounds(), 1u);
  game.Wait(4);  // longer than any two lines
  // Recorded starts remain after their objects are gone, so they show progress that the object
  // count cannot.
  EXPECT_GE(audio.Recording()->Starts().size(), 3u);
  player.ClaerVoice();
  game.Frames(1);
  EXPECT_EQ(TempSounds(), 0u);
  player.PlayVoice();  // after the chain was cleared: made and gone at once
  game.Frames(1);
  EXPECT_EQ(TempSounds(), 0u);
  // Long enough for a further line to start if the cleared chain were still alive.
  game.Wait(3);
  EXPECT_EQ(TempSounds(), 0u);
}

TEST_F(AudioPlayerTest, AVoiceLineWithoutASoundEndsTheChain) {
  player.talkVoiceRes = {"NoVoice0", "NoVoice1", "NoVoice2", "NoVoice3"};
  player.PlayVoice();
  // A silent line that counted as finished at once would start another in each frame; the chain
  // has to end instead.
  game.Wait(2);
  EXPECT_EQ(TempSounds(), 0u) << "no new line every frame";
  size_t stops = 0;
  for (const auto& e : game.Events())
    if (e.value("text", "").find("the voice chain stops") != std::string::npos) ++stops;
  // Exactly one message, so the stop is reported once and not repeated while time runs on.
  EXPECT_EQ(stops, 1u);
}

TEST_F(AudioPlayerTest, BadSourceIndexAndShortVoiceListAreErrorsNotCrashes) {
  player.PlaySound(99);
  EXPECT_TRUE(game.LoggedError());
  // Clears the first error, so the next check can only be met by the short voice list.
  game.ClearEvents();
  player.talkVoiceRes = {"Voice0"};
  player.PlayVoice();
  EXPECT_TRUE(game.LoggedError());
}

}  // namespace
}  // namespace fareway
