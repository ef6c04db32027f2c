// The player profile: coins, energy (Brawns) and its refill moment, the highest
// unlocked level, the volumes and the level chosen for the next game. Every change
// is written to the store and flushed at once; reads are lazy behind sentinels
// (coins 0, energy -1, refill text "", level 1), so a stored value equal to its
// sentinel is simply read again. Every addition and subtraction stops at the ends of
// the int32 range (SaturatingAdd).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/clock.h"

namespace fareway {

class BrawnManager {
 public:
  static BrawnManager& Instance();  // one per running game, created on first touch

  int32_t Coins();
  void SetCoins(int32_t value);
  void AddCoins(int coinsNum);
  void DelCoins(int coinsNum);  // no balance check: coins can go negative

  int32_t Brawns();
  void SetBrawns(int32_t value);
  void AddBrawns(int brawnNum);       // no upper limit (rewards)
  void AddBrawnByTime(int brawnNum);  // dropped whole if it would pass BrawnsMax

  std::string GetBrawnsTime();
  void SetGetBrawnsTime(std::string value);

  float MusicValue();  // always read from the store
  void SetMusicValue(float value);
  float SoundValue();
  void SetSoundValue(float value);
  void ChangeMusicValue(int value);
  void ChangeSoundValue(int value);

  int32_t Levels();
  void SetLevels(int32_t value);
  void NextLevel();

  // The timed refill, run by the hub once per frame: returns the time since the
  // last refill moment. An unreadable moment is taken as now and written back.
  std::chrono::duration<double> RefillByTime(fw::LocalDateTime now);
  fw::LocalDateTime ParsedBrawnsTime(fw::LocalDateTime now);

  // Public fields other screens read and write directly.
  int32_t BrawnsMax = 10;
  int32_t BrawnsTime = 300;
  std::chrono::duration<double> nextGetBrawnsTime{0};
  int32_t tempLevelId = 1;
  int32_t tempModeId = 0;

  // Store keys.
  std::string CoinsPPName = "TestCoins";
  std::string BrawnsPPName = "TestBrawns";
  std::string BrawnsTimePPName = "TestBrawnsTime";
  std::string MusicPPName = "GameMusicValue";
  std::string SoundPPName = "GameSoundValue";
  std::string levelSaveName = "TestLevels";

 private:
  int32_t coins = 0;
  int32_t brawns = -1;
  std::string getBrawnsTime;
  float musicValue = 1.0f;
  float soundValue = 1.0f;
  int32_t levels = 1;
};

}  // namespace fareway
