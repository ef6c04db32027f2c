// Sound: clips decoded from the files the game ships, sources whose clocks run on
// real time, and the listener volume, all seen through the recording backend.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/prefab.h"

namespace fs = std::filesystem;

namespace fw {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as RIFF requires; bits above the sixteenth are dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first, so 0x11223344 is written as 44 33 22 11.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
// Copies exactly four characters without the terminator, so a tag must not be shorter than that.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A RIFF WAVE file: formatTag 1 is integer PCM, 3 is IEEE float.
Bytes Wav(uint16_t formatTag, uint16_t bits, uint16_t channels, uint32_t rate, const Bytes& data) {
  Bytes b;
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36. With 8000 data bytes it is 8036.
  Put32(b, static_cast<uint32_t>(36 + data.size()));
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, formatTag);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second: 8000 Hz, one channel and 16 bits give 16000. The next field is the size of
  // one frame over all channels, here 2.
  Put32(b, rate * channels * bits / 8);
  Put16(b, static_cast<uint16_t>(channels * bits / 8));
  Put16(b, bits);
  PutTag(b, "data");
  Put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// frames of 16-bit mono PCM counting up from 0 by 7, so every sample is checkable.
Bytes Pcm16(size_t frames) {
  Bytes d;
  // The longest clip made here has 4000 frames, so its last value is 3999 * 7 = 27993 and still
  // fits in a signed 16-bit sample.
  for (size_t i = 0; i < frames; ++i) Put16(d, static_cast<uint16_t>(static_cast<int16_t>(i * 7)));
  return d;
}

// Encodes frames of a quiet sine (one channel) as Ogg Vorbis.
Bytes Ogg(int channels, long rate, size_t frames) {
  Bytes out;
  auto write = [&out](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  vorbis_info vi;
  vorbis_info_init(&vi);
  EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.3f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial number only tells streams in one file apart; with a single stream its value does
  // not matter.
  ogg_stream_init(&os, 7);
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  // Vorbis needs its three header packets in this order. The flush below then forces them out, so
  // that audio data starts on a page of its own.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) write(page);

  // The encoder lends a buffer of at least this many frames, one array per channel; the write call
  // after the loop says how many were filled.
  float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(frames));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) buffer[c][i] = 0.25f * std::sin(static_cast<float>(i) * 0.05f);
  vorbis_analysis_wrote(&vd, static_cast<int>(frames));
  // A count of 0 marks the end of the stream. Without it the encoder would keep waiting for more
  // input and the last blocks would not come out.
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet packet;
  // One analysed block can give several packets or none yet, and packets fill pages at their own
  // pace, hence the nested loops. The final flush writes the page left partly filled.
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      while (ogg_stream_pageout(&os, &page)) write(page);
    }
  }
  while (ogg_stream_flush(&os, &page)) write(page);
  // The block and the encoder state are cleared before the info struct, which the encoder state
  // still points to.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Gives each test its own asset directory and runtime. Clips are written to disk and loaded
// through the real decoding path, while the recording backend takes the place of a sound device,
// so tests can read which voices were started and what state they are in.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fareway-audio-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the path is valid for dir_ only after this
    // call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "Sounds");
    // Half a second at 8 kHz: long enough for several frames, short enough to end.
    Write("Sounds/Half.wav", Wav(1, 16, 1, 8000, Pcm16(4000)));
    // 800 frames at 8 kHz last 0.1 s.
    Write("Sounds/Other.wav", Wav(1, 16, 1, 8000, Pcm16(800)));
    RuntimeOptions options;
    options.assetsDir = dir_;
    runtime_ = std::make_unique<Runtime>(std::move(options));
    // Tests share this sink to check for exact errors, or for none at all.
    runtime_->GetLog().AddSink(log_);
    audio_ = &runtime_->Get<AudioSystem>();
    backend_ = audio_->Recording();
    // The tests use backend_ without checking it again, so setup stops here if the system runs on
    // another backend.
    ASSERT_NE(backend_, nullptr);
  }

  void TearDown() override {
    // The runtime goes first, so that nothing still uses the asset directory when it is removed.
    // The error code overload keeps a failed removal from throwing.
    runtime_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void Write(const std::string& relative, const Bytes& bytes) {
    std::ofstream out(dir_ / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  AudioSource* NewSource(const char* clipPath) {
    // clipPath has no extension; the resource loader finds the file. The object has no other
    // components from here, and the source starts with the default volume and loop settings.
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = LoadResource<AudioClip>(clipPath);
    return source;
  }

  // The recording backend's state of the voice started last.
  const RecordingAudioBackend::Voice* LastVoice() const {
    const auto& starts = backend_->Starts();
    // Null before the first start, and whatever Find gives for a voice that has since ended.
    return starts.empty() ? nullptr : backend_->Find(starts.back().voice);
  }

  fs::path dir_;
  std::shared_ptr<MemoryLogSink> log_ = std::make_shared<MemoryLogSink>();
  std::unique_ptr<Runtime> runtime_;
  AudioSystem* audio_ = nullptr;
  RecordingAudioBackend* backend_ = nullptr;
};

// --- clips ---------------------------------------------------------------------------

struct ClipCase {
  const char* label;
  const char* file;
  Bytes bytes;
  int rate;
  int channels;
  // Counted per channel: 11025 stereo frames are 22050 samples.
  size_t frames;
  // Expected first samples after decoding to 16 bits; empty: not checked (lossy).
  std::vector<int16_t> firstSamples;
};

TEST_F(AudioTest, ClipsDecodeEveryFormatToSixteenBitSamples) {
  // 8-bit WAVE samples are unsigned with silence at 128. Subtracting 128 and multiplying by 256
  // turns 255 into 32512, 0 into -32768 and 129 into 256.
  Bytes u8Stereo = {128, 255, 0, 129};  // two frames, left/right
  Bytes floatMono;
  for (float f : {0.0f, 0.5f, -1.0f}) {
    uint32_t bits;
    // Copying the bytes gives the float's bit pattern without breaking the aliasing rules; Put32
    // then writes it in file order.
    std::memcpy(&bits, &f, 4);
    Put32(floatMono, bits);
  }
  const std::vector<ClipCase> cases = {
      {"16-bit mono", "Pcm16.wav", Wav(1, 16, 1, 22050, Pcm16(2205)), 22050, 1, 2205, {0, 7, 14, 21}},
      {"8-bit stereo", "U8.wav", Wav(1, 8, 2, 8000, u8Stereo), 8000, 2, 2, {0, 127 * 256, -128 * 256, 256}},
      {"float mono", "Float.wav", Wav(3, 32, 1, 44100, floatMono), 44100, 1, 3, {0, 16383, -32768}},
      {"ogg stereo", "Tone.ogg", Ogg(2, 22050, 11025), 22050, 2, 11025, {}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.label);
    Write(std::string("Sounds/") + c.file, c.bytes);
    auto clip = LoadAudioClip(dir_ / "Sounds" / c.file, runtime_->GetLog());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), fs::path(c.file).stem().string());
    EXPECT_EQ(clip->SampleRate(), c.rate);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->Frames(), c.frames);
    EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.frames) / static_cast<float>(c.rate));
    // Samples of all channels lie in one list, so its size is frames times channels. The check is
    // fatal because the loop below indexes into that list.
    ASSERT_EQ(clip->Samples().size(), c.frames * static_cast<size_t>(c.channels));
    // The tolerance of 1 allows for either scale of float samples: 0.5 becomes 16383.5 with 32767
    // and 16384 with 32768.
    for (size_t i = 0; i < c.firstSamples.size(); ++i)
      EXPECT_NEAR(clip->Samples()[i], c.firstSamples[i], 1) << "sample " << i;
  }
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(AudioTest, ResourcePathPrefersWavOverOggAndCachesTheClip) {
  Write("Sounds/Both.wav", Wav(1, 16, 1, 8000, Pcm16(80)));
  Write("Sounds/Both.ogg", Ogg(1, 22050, 4410));
  Write("Sounds/OnlyOgg.ogg", Ogg(1, 22050, 4410));

  auto both = LoadResource<AudioClip>("Sounds/Both");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->File().extension(), ".wav");
  // Comparing the two results shows that the second load returns the same clip rather than a new
  // decode.
  EXPECT_EQ(LoadResource<AudioClip>("Sounds/Both"), both);
  auto ogg = LoadResource<AudioClip>("Sounds/OnlyOgg");
  ASSERT_NE(ogg, nullptr);
  // 4410 frames at 22050 Hz are 0.2 s, which also shows that the encoder's padding is not counted.
  EXPECT_NEAR(ogg->Length(), 0.2f, 1e-4);
}

TEST_F(AudioTest, TheGamesOwnSoundsLoad) {
  Log& log = runtime_->GetLog();
  for (const char* name : {"BGM", "Button", "FDBtn", "Win", "Lost", "Voice0"}) {
    SCOPED_TRACE(name);
    // Reads the real asset directory instead of the temporary one, so this test needs the shipped
    // sounds to be present. Errors still land in log_, since the runtime's log is passed in.
    auto clip = LoadAudioClip(DefaultAssetsDir() / "Sounds" / (std::string(name) + ".wav"), log);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->Length(), 0.0f);
  }
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(AudioTest, BrokenFilesGiveNoClipAndAnErrorNamingTheFile) {
  Bytes truncatedHeader = Wav(1, 16, 1, 8000, Pcm16(100));
  // The full header is 44 bytes and the fmt fields fill bytes 20 to 35, so cutting at 30 ends the
  // file in the middle of them.
  truncatedHeader.resize(30);
  Bytes badFormat = Wav(1, 16, 1, 8000, Pcm16(100));
  // Byte 20 follows RIFF, the size, WAVE, the fmt tag and the chunk size, 4 bytes each. It is the
  // low byte of the format tag.
  badFormat[20] = 0x55;  // an unknown format tag
  Bytes oggCut = Ogg(1, 22050, 4410);
  // Forty bytes end inside the first Ogg page: its header takes 28 and the Vorbis identification
  // packet needs another 30.
  oggCut.resize(40);
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"Empty.wav", {}},
      {"Text.wav", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"Header.wav", truncatedHeader},
      {"Format.wav", badFormat},
      {"Noise.ogg", Bytes(3000, 0x4f)},
      {"Cut.ogg", oggCut},
  };
  for (const auto& [file, bytes] : cases) {
    SCOPED_TRACE(file);
    Write(std::string("Sounds/") + file, bytes);
    // Cleared for each case, so that the count of one line below belongs to this file alone.
    log_->Clear();
    // The extension is dropped because resource paths carry none. Each case has its own stem, so
    // no other file can answer for it.
    EXPECT_EQ(LoadResource<AudioClip>(std::string("Sounds/") + fs::path(file).stem().string()), nullptr);
    const auto lines = log_->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    // Only the start of the message is fixed; the reason after the colon may differ from case to
    // case.
    EXPECT_NE(lines[0].text.find("Cannot read audio clip " + (dir_ / "Sounds" / file).string() + ": "),
              std::string::npos)
        << lines[0].text;
  }
}

// --- sources -------------------------------------------------------------------------

TEST_F(AudioTest, PlayStartsAVoiceAndItsClockRunsOnRealTimeToTheClipsEnd) {
  AudioSource* source = NewSource("Sounds/Half");
  source->volume = 0.5f;
  runtime_->SetTimeScale(0);  // a paused game still plays its sounds
  source->Play();

  ASSERT_EQ(backend_->Starts().size(), 1u);
  const auto& started = backend_->Starts()[0];
  EXPECT_EQ(started.clip, "Half");
  EXPECT_FLOAT_EQ(started.volume, 0.5f);
  EXPECT_FALSE(started.loop);
  EXPECT_FLOAT_EQ(started.position, 0.0f);
  EXPECT_TRUE(source->IsPlaying());

  // The steps add up to 0.3 s and then to 0.55 s, beyond the clip's 0.5 s. At that point the
  // source rewinds to 0 and its voice is released.
  runtime_->Step(0.1);
  runtime_->Step(0.2);
  EXPECT_NEAR(source->Time(), 0.3f, 1e-5);
  EXPECT_TRUE(source->IsPlaying());
  runtime_->Step(0.25);  // past 0.5 s
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
  EXPECT_EQ(backend_->LiveVoices(), 0u);
  EXPECT_EQ(audio_->ActiveVoices(), 0u);
}

TEST_F(AudioTest, LoopingSourceWrapsAroundAndKeepsItsVoice) {
  AudioSource* source = NewSource("Sounds/Half");
  source->loop = true;
  source->Play();
  for (int i = 0; i < 7; ++i) runtime_->Step(0.1);  // 0.7 s into a 0.5 s clip
  EXPECT_TRUE(source->IsPlaying());
  // 0.7 s less one full pass of 0.5 s leaves 0.2 s. The single start recorded below shows that
  // wrapping does not begin a new voice.
  EXPECT_NEAR(source->Time(), 0.2f, 1e-5);
  EXPECT_EQ(backend_->Starts().size(), 1u);
  ASSERT_NE(LastVoice(), nullptr);
  EXPECT_TRUE(LastVoice()->loop);
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayTimeControlsMoveIt) {
  AudioSource* source = NewSource("Sounds/Half");
  source->Play();
  runtime_->Step(0.1);
  source->Pause();
  // The id is kept so that the checks after UnPause and SetTime look at this same voice.
  const VoiceId voice = backend_->Starts().back().voice;
  EXPECT_TRUE(backend_->Find(voice)->paused);
  // Time passes while paused, yet the clock must still read 0.1 s afterwards.
  runtime_->Step(0.3);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  EXPECT_NEAR(source->Time(), 0.1f, 1e-5);

  source->UnPause();
  EXPECT_FALSE(backend_->Find(voice)->paused);
  runtime_->Step(0.1);
  EXPECT_NEAR(source->Time(), 0.2f, 1e-5);

  source->SetTime(0.4f);
  EXPECT_FLOAT_EQ(backend_->Find(voice)->position, 0.4f);
  source->SetTime(9.0f);  // clamped to the clip
  EXPECT_FLOAT_EQ(source->Time(), 0.5f);

  // Pause, rewind, play: the way the game restarts its music.
  source->Pause();
  source->SetTime(0);
  source->Play();
  EXPECT_FLOAT_EQ(backend_->Starts().back().position, 0.0f);
  // Playing again after a pause must replace the old voice; a leftover one would make this 2.
  EXPECT_EQ(backend_->LiveVoices(), 1u);

  // Play on a playing source starts over; Stop rewinds.
  runtime_->Step(0.1);
  source->Play();
  EXPECT_FLOAT_EQ(backend_->Starts().back().position, 0.0f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->Time(), 0.0f);
  EXPECT_EQ(backend_->LiveVoices(), 0u);
}

TEST_F(AudioTest, ListenerVolumeAndMuteReachPlayingVoices) {
  AudioSource* music = NewSource("Sounds/Half");
  music->volume = 0.8f;
  music->loop = true;
  music->Play();
  const VoiceId voice = backend_->Starts().back().voice;

  audio_->SetListenerVolume(0);  // heard at once, the music keeps running silently
  // Read with no step in between: a listener change goes straight to the voice, unlike the
  // source's own fields further down.
  EXPECT_FLOAT_EQ(backend_->Find(voice)->volume, 0.0f);
  runtime_->Step(0.1);
  EXPECT_TRUE(music->IsPlaying());
  audio_->SetListenerVolume(1);
  EXPECT_FLOAT_EQ(backend_->Find(voice)->volume, 0.8f);

  audio_->SetListenerVolume(0.5f);
  music->mute = true;
  runtime_->Step(0.1);  // field changes reach the voice at the end of the frame
  EXPECT_FLOAT_EQ(backend_->Find(voice)->volume, 0.0f);
  music->mute = false;
  music->volume = 7;  // out of range: clamped
  runtime_->Step(0.1);
  // The volume of 7 is clamped to 1 and multiplied by the listener's 0.5.
  EXPECT_FLOAT_EQ(backend_->Find(voice)->volume, 0.5f);

  audio_->SetListenerVolume(-3);
  EXPECT_FLOAT_EQ(audio_->ListenerVolume(), 0.0f);

  AudioSource* effect = NewSource("Sounds/Other");
  effect->mute = true;
  effect->Play();
  EXPECT_FLOAT_EQ(backend_->Starts().back().volume, 0.0f);
}

TEST_F(AudioTest, PlaybackStartedIsSignalledForEachPlayWithAClip) {
  std::vector<std::string> heard;
  audio_->playbackStarted.Connect(
      [&heard](const AudioSource& source, const AudioClip& clip) {
        heard.push_back(source.GetGameObject()->Name() + ":" + clip.Name());
      });
  AudioSource* source = NewSource("Sounds/Half");
  source->Play();
  source->Pause();
  // Resuming is not a new play, so it adds no entry to heard.
  source->UnPause();
  source->clip = LoadResource<AudioClip>("Sounds/Other");
  source->Play();
  source->clip = nullptr;
  // A play without a clip also ends the voice of Other that was still running, as the live count
  // below shows.
  source->Play();  // nothing to play: silent, no voice
  EXPECT_EQ(heard, (std::vector<std::string>{"Speaker:Half", "Speaker:Other"}));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(backend_->LiveVoices(), 0u);
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItsVoice) {
  AudioSource* a = NewSource("Sounds/Half");
  AudioSource* b = NewSource("Sounds/Half");
  a->Play();
  b->Play();
  EXPECT_EQ(backend_->LiveVoices(), 2u);

  a->GetGameObject()->SetActive(false);
  // Deactivating the object stops its voice at once, without a step.
  EXPECT_EQ(backend_->LiveVoices(), 1u);
  a->Play();  // refused while inactive
  EXPECT_TRUE(log_->Contains("Cannot play audio clip 'Half' on inactive object 'Speaker'"));
  EXPECT_EQ(backend_->LiveVoices(), 1u);

  Destroy(b->GetGameObject());
  // The destroyed object is checked only after a step, which gives the runtime a frame to finish
  // removing it.
  runtime_->Step(0.01);
  EXPECT_EQ(backend_->LiveVoices(), 0u);
  EXPECT_EQ(audio_->ActiveVoices(), 0u);
}

TEST_F(AudioTest, PrefabSourceWithPlayOnAwakeStartsWhenBuilt) {
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before Instantiate reads it.
  std::ofstream(dir_ / "Jukebox.json") << R"({
    "name": "Jukebox",
    "components": [ { "type": "AudioSource", "clip": "Sounds/Half", "volume": 0.25,
                      "loop": true, "playOnAwake": true } ] })";
  GameObject* jukebox = Instantiate("Jukebox");
  ASSERT_NE(jukebox, nullptr);
  auto* source = jukebox->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // No step has run yet: playOnAwake must act while the prefab is being built, after its clip and
  // volume have been filled in.
  EXPECT_TRUE(source->IsPlaying());
  ASSERT_EQ(backend_->Starts().size(), 1u);
  EXPECT_EQ(backend_->Starts()[0].clip, "Half");
  EXPECT_FLOAT_EQ(backend_->Starts()[0].volume, 0.25f);
  EXPECT_TRUE(backend_->Starts()[0].loop);

  // Reactivated, it plays again from the top.
  runtime_->Step(0.2);
  // Stepping to 0.2 s first makes the check meaningful, since a source that resumed would report
  // that position and not 0.
  jukebox->SetActive(false);
  jukebox->SetActive(true);
  EXPECT_EQ(backend_->Starts().size(), 2u);
  EXPECT_FLOAT_EQ(backend_->Starts()[1].position, 0.0f);
  EXPECT_TRUE(log_->Lines().empty());
}

TEST_F(AudioTest, ANewBackendTakesOverPlayingVoicesWhereTheyAre) {
  AudioSource* playing = NewSource("Sounds/Half");
  AudioSource* paused = NewSource("Sounds/Half");
  playing->Play();
  paused->Play();
  runtime_->Step(0.2);
  paused->Pause();

  auto next = std::make_unique<RecordingAudioBackend>();
  RecordingAudioBackend* desk = next.get();
  audio_->SetBackend(std::move(next));
  EXPECT_EQ(audio_->Recording(), desk);
  // The paused source also gets a voice on the new backend, at its held position, and that voice
  // is then paused. Starts come in the order the sources were played, so index 0 is the playing
  // one.
  ASSERT_EQ(desk->Starts().size(), 2u);
  for (const auto& s : desk->Starts()) EXPECT_NEAR(s.position, 0.2f, 1e-5);
  EXPECT_FALSE(desk->Find(desk->Starts()[0].voice)->paused);
  EXPECT_TRUE(desk->Find(desk->Starts()[1].voice)->paused);

  playing->Stop();
  // Stop must reach the new backend's voice; the paused one stays alive and makes the count 1.
  EXPECT_EQ(desk->LiveVoices(), 1u);
}

}  // namespace
}  // namespace fw
