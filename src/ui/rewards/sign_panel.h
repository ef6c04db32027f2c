// The daily sign-in: seven days of coins, one run that starts with the first
// sign-in. Today's day is signed for free; any other unsigned day (missed, or still
// to come) is signed by watching a video. The persisted keys are the only lasting
// state: "CheckInRecord0".."CheckInRecord6" (0 untouched, 1 not signed, 2 signed),
// "checkDay" (the run's first day, YYYY-MM-DD) and "checkDayCount" (free sign-ins).
//
// Each entry of checkInButtons holds the make-up control at child 3, the sign
// control at child 4 and the signed mark at child 5; the resource binds the two
// controls to BuSign(N) and Sign(N) for day N.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace fareway {

class SignPanel : public BasePanel {
 public:
  static constexpr int kDays = 7;

  fw::Ref<fw::Button> closeBtn;
  std::vector<fw::Ref<fw::GameObject>> checkInButtons;
  std::array<int32_t, kDays> checkInRecords{};
  int32_t diffDay = 0;
  int32_t signId = 0;
  int32_t rewardDay = kDays;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Free sign-in of today, from the entry of day id (1-based).
  void Sign(int id);
  // Make-up sign of day id (1-based) for a rewarded video.
  void BuSign(int id);
  // Pays the coins of day index today and shows the reward notice.
  static void GetReward(int today);
  // The coins of a day index (200 for an index outside the run).
  static int RewardOf(int today);

 private:
  // Reads today's index and the records, and shows each entry by its record.
  void Load();
  void ShowDays();
  void SaveRecords() const;
  // The make-up reward of one day, from the store alone: a video may answer after
  // the panel is gone, or after that day was signed some other way.
  static void GrantMakeUp(int day);

  int pendingMakeUp_ = -1;  // the day a make-up video is asked for, while this panel waits
};

}  // namespace fareway
