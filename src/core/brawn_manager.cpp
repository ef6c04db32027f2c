/*
 * Keeps the profile's numbers in memory in front of the key-value store. Setters update the copy,
 * write the key and save; the add, delete and next-level calls go through getter and setter, so
 * the stored value is loaded before it is changed. RefillByTime parses the stored moment, turns
 * the elapsed seconds into whole units, offers them to AddBrawnByTime and moves the moment to now.
 */
#include "core/brawn_manager.h"

#include <algorithm>

#include "core/saturating_add.h"
#include "engine/core/log.h"
#include "engine/scene/per_runtime.h"
#include "engine/store/store.h"

namespace fareway {

namespace {
fw::Store& Prefs() { return fw::Runtime::Current().GetStore(); }
}  // namespace

BrawnManager& BrawnManager::Instance() { return fw::PerRuntime<BrawnManager>(); }

int32_t BrawnManager::Coins() {
  if (coins == 0) coins = Prefs().GetInt(CoinsPPName, 0);
  return coins;
}

void BrawnManager::SetCoins(int32_t value) {
  coins = value;
  Prefs().SetInt(CoinsPPName, coins);
  Prefs().Save();
}

void BrawnManager::AddCoins(int coinsNum) { SetCoins(SaturatingAdd(Coins(), coinsNum)); }

// Widened before the sign changes: negating INT32_MIN as an int would overflow, while int64_t
// holds 2147483648.
void BrawnManager::DelCoins(int coinsNum) { SetCoins(SaturatingAdd(Coins(), -int64_t{coinsNum})); }

int32_t BrawnManager::Brawns() {
  if (brawns == -1) brawns = Prefs().GetInt(BrawnsPPName, 0);
  return brawns;
}

void BrawnManager::SetBrawns(int32_t value) {
  brawns = value;
  Prefs().SetInt(BrawnsPPName, brawns);
  Prefs().Save();
}

void BrawnManager::AddBrawns(int brawnNum) { SetBrawns(SaturatingAdd(Brawns(), brawnNum)); }

void BrawnManager::AddBrawnByTime(int brawnNum) {
  // Summed in 64 bits so that a large grant cannot wrap below the limit. With BrawnsMax 10 and 8
  // held, 2 are added but 3 are refused.
  if (int64_t{Brawns()} + brawnNum > BrawnsMax) return;
  SetBrawns(SaturatingAdd(Brawns(), brawnNum));
}

std::string BrawnManager::GetBrawnsTime() {
  if (getBrawnsTime.empty()) getBrawnsTime = Prefs().GetString(BrawnsTimePPName, "");
  return getBrawnsTime;
}

void BrawnManager::SetGetBrawnsTime(std::string value) {
  getBrawnsTime = std::move(value);
  Prefs().SetString(BrawnsTimePPName, getBrawnsTime);
  Prefs().Save();
}

float BrawnManager::MusicValue() {
  musicValue = Prefs().GetFloat(MusicPPName, 0.0f);
  return musicValue;
}

void BrawnManager::SetMusicValue(float value) {
  musicValue = value;
  Prefs().SetFloat(MusicPPName, musicValue);
  Prefs().Save();
}

float BrawnManager::SoundValue() {
  soundValue = Prefs().GetFloat(SoundPPName, 0.0f);
  return soundValue;
}

void BrawnManager::SetSoundValue(float value) {
  soundValue = value;
  Prefs().SetFloat(SoundPPName, soundValue);
  Prefs().Save();
}

void BrawnManager::ChangeMusicValue(int value) { SetMusicValue(Prefs().GetFloat(MusicPPName, 0.0f) + value); }

void BrawnManager::ChangeSoundValue(int value) { SetSoundValue(Prefs().GetFloat(SoundPPName, 0.0f) + value); }

int32_t BrawnManager::Levels() {
  // A missing key gives 0, not the sentinel 1, so a new profile reports level 0.
  if (levels == 1) levels = Prefs().GetInt(levelSaveName, 0);
  return levels;
}

void BrawnManager::SetLevels(int32_t value) {
  levels = value;
  Prefs().SetInt(levelSaveName, levels);
  Prefs().Save();
}

void BrawnManager::NextLevel() { SetLevels(SaturatingAdd(Levels(), 1)); }

fw::LocalDateTime BrawnManager::ParsedBrawnsTime(fw::LocalDateTime now) {
  const std::string text = GetBrawnsTime();
  if (auto moment = fw::ParseDateTime(text)) return *moment;
  // The clock restarts rather than the game failing on a moment it cannot read.
  fw::LogError("Unreadable refill moment '" + text + "' under " + BrawnsTimePPName + "; the refill clock restarts now");
  // Written back so that the next call can parse it and does not log the error again.
  SetGetBrawnsTime(fw::FormatDateTime(now));
  return now;
}

std::chrono::duration<double> BrawnManager::RefillByTime(fw::LocalDateTime now) {
  const std::chrono::duration<double> elapsed = now - ParsedBrawnsTime(now);
  if (elapsed.count() > BrawnsTime) {
    // Whole units only: with BrawnsTime 300, 650 s give 2. Exactly 300 s do not get here, as the
    // test is strict.
    const int64_t n = static_cast<int64_t>(elapsed.count()) / BrawnsTime;
    AddBrawnByTime(static_cast<int>(std::min<int64_t>(n, INT32_MAX)));
    SetGetBrawnsTime(fw::FormatDateTime(now));
  } else {
    nextGetBrawnsTime = elapsed;
  }
  // Still measured from the old moment: after 650 s the caller gets 650 even though the clock has
  // just restarted.
  return elapsed;
}

}  // namespace fareway
