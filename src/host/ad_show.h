// The moments where the host may show an ad or act, one static trigger each, plus
// the bilingual helpers and channel checks the screens share.
#pragma once

#include <functional>
#include <string>

#include "engine/core/clock.h"

namespace fareway {

class AdShow {
 public:
  // Native-ad placements: "ADShowNative" with the code of the moment.
  static void AdCom();          // 101
  static void AdPause();        // 101, then the test interstitial
  static void AdLoad();         // 102
  static void AdLoadEnd();      // 144
  static void AdWin();          // test form, 103
  static void AdLost();         // test form, 104
  static void AdLevelChoose();  // 105
  static void AdHome();         // 106
  static void AdOther();        // 107
  static void AdInGame();       // 108
  static void AdInGamePause();  // 109
  static void AdStartToGame();  // 110

  // Host actions.
  static void AdQuit();
  static void AdLogout();
  static void AdYscl();
  static void AdMore();
  static void AdSideBar();
  static void AdVibShort();
  static void AdVibLong();

  // The host shows ch to a Chinese player, en to anyone else.
  static void AdAlert(const std::string& ch, const std::string& en);
  static std::string AdFanYi(const std::string& ch, const std::string& en);

  // Ask for the channel configuration; on the answer run action when the channel
  // allows an exit dialog, exitAction otherwise (either may be empty).
  static void AdQuitFrom(std::function<void()> action, std::function<void()> exitAction);
  // On the channel answer, run action only on the oppo channel.
  static void AdIsOppo(std::function<void()> action);

  // Whole calendar days from dateStart to dateEnd (time of day dropped).
  static int AdDayDiff(fw::LocalDateTime dateStart, fw::LocalDateTime dateEnd);
};

}  // namespace fareway
