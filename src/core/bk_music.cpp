/*
 * Plays music on one lasting source, numbered effects on the BtnSources, and other effects and
 * voice lines on throwaway objects tagged "TempSounds". A voice chain goes in a circle: PlayVoice
 * starts a line, FollowVoice measures it, and NextVoice waits that long and calls PlayVoice again.
 * ClaerVoice breaks the circle by stopping the coroutines and raising isStopVoice. Volumes are
 * copied from BrawnManager when a source starts, so a later profile change does not reach a
 * playing source; the listener volume does.
 */
#include "core/bk_music.h"

#include <fmt/format.h>

#include "core/brawn_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/per_runtime.h"
#include "engine/core/random.h"
#include "engine/scene/reflect.h"

namespace fareway {

namespace {
struct BKMusicStatics {
  fw::Ref<BKMusic> instance;
};

constexpr float kEffectLifetime = 1.0f;
}  // namespace

BKMusic* BKMusic::Find() { return fw::PerRuntime<BKMusicStatics>().instance.Get(); }

BKMusic& BKMusic::Instance() {
  if (BKMusic* player = fw::PerRuntime<BKMusicStatics>().instance.Get()) return *player;
  // Scenes place the player before the start scene; anything else gets a plain one.
  fw::GameObject* go = fw::GameObject::Create("BKMusic");
  auto* source = go->AddComponent<fw::AudioSource>();
  source->loop = true;
  source->playOnAwake = false;
  auto* player = go->AddComponent<BKMusic>();
  // Set only after the component has been added, so Awake must not count on bgmSource.
  player->bgmSource = source;
  return *player;
}

void BKMusic::Awake() {
  fw::PerRuntime<BKMusicStatics>().instance = this;
  // The profile reads a missing volume as 0, so without these two writes a fresh store would start
  // silent. They also replace whatever an earlier run stored.
  BrawnManager::Instance().SetSoundValue(1.0f);
  BrawnManager::Instance().SetMusicValue(1.0f);
  fw::KeepAcrossLoads(GetGameObject());
}

void BKMusic::PlayMusic(const std::string& res) {
  fw::AudioSource* source = bgmSource.Get();
  if (!source) {
    fw::LogError("BKMusic: no music source to play " + res + " on");
    return;
  }
  source->Pause();
  // Puts the source back to the start, so the new track does not begin at the old one's position.
  source->SetTime(0);
  source->volume = BrawnManager::Instance().MusicValue();
  source->mute = false;
  source->clip = fw::LoadResource<fw::AudioClip>(res);
  source->Play();
  fw::LogInfo("播放音乐" + (source->clip ? source->clip->Name() : std::string()));
}

fw::GameObject* BKMusic::CreateSoundTempObj(std::shared_ptr<const fw::AudioClip> clip) {
  fw::GameObject* go = fw::GameObject::Create("SoundTempObj");
  go->SetTag("TempSounds");
  auto* source = go->AddComponent<fw::AudioSource>();
  source->playOnAwake = false;
  source->clip = std::move(clip);
  source->volume = BrawnManager::Instance().SoundValue();
  source->Play();
  return go;
}

void BKMusic::PlaySound(const std::string& res) { PlaySound(res, kEffectLifetime); }

void BKMusic::PlaySound(const std::string& res, float desTime) {
  // The object goes after desTime whatever the clip's length, so a sound longer than the default 1
  // s needs the overload that takes a time.
  fw::Destroy(CreateSoundTempObj(fw::LoadResource<fw::AudioClip>(res)), desTime);
}

void BKMusic::PlaySound(int num) {
  if (num < 0 || static_cast<size_t>(num) >= BtnSources.size()) {
    // The size is cast to int before 1 is taken off: an empty list prints "0 to -1", where the
    // unsigned value would wrap.
    fw::LogError(fmt::format("BKMusic.PlaySound: source {} is outside BtnSources (0 to {})", num,
                             static_cast<int>(BtnSources.size()) - 1));
    return;
  }
  fw::AudioSource* source = BtnSources[static_cast<size_t>(num)].Get();
  if (!source) {
    fw::LogError(fmt::format("BKMusic.PlaySound: source {} is gone", num));
    return;
  }
  source->Pause();
  source->SetTime(0);
  source->volume = BrawnManager::Instance().SoundValue();
  source->mute = false;
  source->loop = false;
  source->Play();
}

void BKMusic::PlayVoice() {
  // The draw below runs from 0 to 3, so fewer than four names could be indexed past the end, and a
  // fifth would never be picked.
  if (talkVoiceRes.size() < 4) {
    fw::LogError(fmt::format("BKMusic.PlayVoice: talkVoiceRes needs four voice names, has {}", talkVoiceRes.size()));
    return;
  }
  std::vector<std::shared_ptr<const fw::AudioClip>> clips;
  const int r = fw::Rand().RangeInclusive(0, 3);
  fw::GameObject* line = CreateSoundTempObj(fw::LoadResource<fw::AudioClip>("Sounds/" + talkVoiceRes[static_cast<size_t>(r)]));
  // The line has already been started here, so it is destroyed again; skipping FollowVoice is what
  // ends the chain.
  if (isStopVoice) {
    fw::Destroy(line);
    return;
  }
  // The empty list makes NextVoice draw from talkVoiceRes again; a chain started from clips
  // carries its list along instead.
  FollowVoice(line, "Sounds/" + talkVoiceRes[static_cast<size_t>(r)], {});
}

void BKMusic::PlayVoice(const std::vector<std::shared_ptr<const fw::AudioClip>>& clips) {
  if (clips.empty()) {
    fw::LogError("BKMusic.PlayVoice: the clip list is empty");
    return;
  }
  const int r = fw::Rand().Range(0, static_cast<int>(clips.size()));
  const auto& clip = clips[static_cast<size_t>(r)];
  fw::GameObject* line = CreateSoundTempObj(clip);
  if (isStopVoice) {
    fw::Destroy(line);
    return;
  }
  FollowVoice(line, clip ? clip->Name() : fmt::format("number {} of the list", r), clips);
}

void BKMusic::FollowVoice(fw::GameObject* line, const std::string& what,
                          std::vector<std::shared_ptr<const fw::AudioClip>> clips) {
  const auto* source = line->GetComponent<fw::AudioSource>();
  // A missing clip counts as length 0 and takes the error path below.
  const float length = source->clip ? source->clip->Length() : 0.0f;
  if (length <= 0) {
    // Nothing to wait for: the next line would come every frame, for ever.
    fw::LogError(fmt::format("BKMusic.PlayVoice: voice line {} has no sound to wait for; the voice chain stops", what));
    fw::Destroy(line, kEffectLifetime);
    return;
  }
  StartCoroutine(NextVoice(line, length, std::move(clips)));
}

// Parameters are held by value because the coroutine outlives the call that started it; a
// reference could dangle after the wait.
fw::Coroutine BKMusic::NextVoice(fw::Ref<fw::GameObject> line, float length,
                                 std::vector<std::shared_ptr<const fw::AudioClip>> clips) {
  co_await fw::WaitSeconds(length);
  // This coroutine belongs to the player: it only runs while the player lives.
  if (clips.empty()) {
    PlayVoice();
  } else {
    PlayVoice(clips);
  }
  // The old line is removed only after the next has begun, with 1 s to spare: a 3 s line goes at
  // about 4 s.
  if (fw::GameObject* previous = line.Get()) fw::Destroy(previous, kEffectLifetime);
}

void BKMusic::ClaerVoice() {
  // Coroutines stop before the sweep, so no waiting NextVoice can add a line after it. The sweep
  // also takes PlaySound's temporary effects, which share the tag.
  StopAllCoroutines();
  isStopVoice = true;
  for (fw::GameObject* go : fw::FindGameObjectsWithTag("TempSounds")) fw::Destroy(go);
}

void BKMusic::StopSounds() {
  // Silences the music as well, which is not paused and goes on running unheard.
  fw::Runtime::Current().Get<fw::AudioSystem>().SetListenerVolume(0);
  BrawnManager::Instance().SetMusicValue(0);
  BrawnManager::Instance().SetSoundValue(0);
  ClaerVoice();
}

void BKMusic::OpenSounds() {
  fw::Runtime::Current().Get<fw::AudioSystem>().SetListenerVolume(1);
  BrawnManager::Instance().SetMusicValue(1);
  BrawnManager::Instance().SetSoundValue(1);
}

FW_REGISTER_COMPONENT(BKMusic, fw::Component) {
  t.Field("bgmSource", &BKMusic::bgmSource)
      .Field("BtnSources", &BKMusic::BtnSources)
      .Field("talkVoiceRes", &BKMusic::talkVoiceRes);
}

}  // namespace fareway
