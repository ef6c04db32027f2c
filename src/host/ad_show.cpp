/*
 * Turns each ad moment or host action into one ClientIdeSystem::Control command, with a fixed code
 * where the command needs one. The methods keep no state of their own. The channel checks pass a
 * callback instead and act only when the host's configuration reaches it, so their callers must
 * not expect a result on return.
 */
#include "host/ad_show.h"

#include <chrono>

#include "core/language_manager.h"
#include "engine/core/log.h"
#include "host/client_ide_system.h"

namespace fareway {

void AdShow::AdCom() { ClientIdeSystem::Control("ADShowNative", "101"); }

void AdShow::AdPause() {
  AdCom();
  ClientIdeSystem::Control("TestADInterstitial");
}

void AdShow::AdLoad() { ClientIdeSystem::Control("ADShowNative", "102"); }
void AdShow::AdLoadEnd() { ClientIdeSystem::Control("ADShowNative", "144"); }
void AdShow::AdWin() { ClientIdeSystem::Control("ADShowNative", "103", true); }
void AdShow::AdLost() { ClientIdeSystem::Control("ADShowNative", "104", true); }
void AdShow::AdLevelChoose() { ClientIdeSystem::Control("ADShowNative", "105"); }
void AdShow::AdHome() { ClientIdeSystem::Control("ADShowNative", "106"); }
void AdShow::AdOther() { ClientIdeSystem::Control("ADShowNative", "107"); }
void AdShow::AdInGame() { ClientIdeSystem::Control("ADShowNative", "108"); }
void AdShow::AdInGamePause() { ClientIdeSystem::Control("ADShowNative", "109"); }
void AdShow::AdStartToGame() { ClientIdeSystem::Control("ADShowNative", "110"); }

void AdShow::AdQuit() { ClientIdeSystem::Control("ADShowQuit"); }
void AdShow::AdLogout() { ClientIdeSystem::Control("onLogout"); }
void AdShow::AdYscl() { ClientIdeSystem::Control("YinSiZhengCe"); }
void AdShow::AdMore() { ClientIdeSystem::Control("ADShowMoreExciting"); }
void AdShow::AdSideBar() { ClientIdeSystem::Control("onShowSideCardView"); }
void AdShow::AdVibShort() { ClientIdeSystem::Control("onVibrateShort"); }
void AdShow::AdVibLong() { ClientIdeSystem::Control("onVibrateLong"); }

// The language is read when the alert is sent, and the host receives only the chosen text.
void AdShow::AdAlert(const std::string& ch, const std::string& en) {
  ClientIdeSystem::Control("ADShowAlert", AdFanYi(ch, en));
}

std::string AdShow::AdFanYi(const std::string& ch, const std::string& en) {
  return LanguageManager::mLanguage() == Language::Chinese ? ch : en;
}

void AdShow::AdQuitFrom(std::function<void()> action, std::function<void()> exitAction) {
  // Both actions are moved into the callback because it can run after this call has returned and
  // its parameters are gone.
  ClientIdeSystem::Control("onChannelInfo", [action = std::move(action), exitAction = std::move(exitAction)](
                                                const ChannelObj& obj) {
    // Binding a reference picks one action without copying it; an empty one is skipped, so the
    // caller may pass only the branch it needs.
    const auto& run = obj.showExit ? action : exitAction;
    if (run) run();
  });
}

void AdShow::AdIsOppo(std::function<void()> action) {
  ClientIdeSystem::Control("onChannelInfo", [action = std::move(action)](const ChannelObj& obj) {
    fw::LogInfo(std::string(ChannelName(obj.initChannel)));
    // Only Channel::oppo itself matches; oppo_rpk and oppo_o_rpk do not run the action.
    if (obj.initChannel == Channel::oppo && action) action();
  });
}

int AdShow::AdDayDiff(fw::LocalDateTime dateStart, fw::LocalDateTime dateEnd) {
  // Both ends are cut to midnight before subtracting, so 23:59 to 00:01 the next day gives 1, and
  // 00:01 to 23:59 on one day gives 0. An end on an earlier day gives a negative count.
  const auto startDay = std::chrono::floor<std::chrono::days>(dateStart);
  const auto endDay = std::chrono::floor<std::chrono::days>(dateEnd);
  const int days = static_cast<int>((endDay - startDay).count());
  fw::LogInfo(fw::FormatDateTime(dateEnd) + "-" + fw::FormatDateTime(dateStart) + "=" + std::to_string(days));
  return days;
}

}  // namespace fareway
