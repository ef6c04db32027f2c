// The host's vocabulary: the numbers of the audio commands and the names of every
// command and callback. Callers write the texts inline; these values are the wire
// format and must not change.
#pragma once

#include <string_view>

namespace fareway {

struct ClientIde {
  // Audio command numbers (index 0 is the empty command).
  static constexpr int PlayMusic = 1;
  static constexpr int PlaySound = 2;
  static constexpr int SetMusic = 3;  // sends "OpenMusic"
  static constexpr int SetSound = 4;  // sends "OpenSound"
  static constexpr int StopMusic = 5;
  static constexpr int StopSound = 6;
  static constexpr int PauseMusic = 7;
  static constexpr int PauseSound = 8;

  static constexpr std::string_view Img = "CustomizeImg";
  static constexpr std::string_view Interstitial = "ADInterstitial";  // never sent
  static constexpr std::string_view Video = "ADShowVideo";
  static constexpr std::string_view NativeNt = "ADShowNativeNt";  // never sent
  static constexpr std::string_view Native = "ADShowNative";
  static constexpr std::string_view iconNative = "showIconNavtive";
  static constexpr std::string_view HideNative = "ADHideNative";  // never sent
  static constexpr std::string_view Quit = "ADShowQuit";
  static constexpr std::string_view MoreExciting = "ADShowMoreExciting";
  static constexpr std::string_view Yscl = "YinSiZhengCe";
  static constexpr std::string_view YsclVal = "YinSiZhengCeVal";
  static constexpr std::string_view Alert = "ADShowAlert";
  static constexpr std::string_view Toast = "ADShowTost";  // never sent
  static constexpr std::string_view TestNative = "TestADShowNative";
  static constexpr std::string_view TestInterstitial = "TestADInterstitial";
  static constexpr std::string_view TestVideo = "TestADShowVideo";
  static constexpr std::string_view Ready = "onReady";
  static constexpr std::string_view ChannelInfo = "onChannelInfo";
  static constexpr std::string_view Logout = "onLogout";
  static constexpr std::string_view ABPath = "onAbPath";
  static constexpr std::string_view ReqOperate = "onReqOperate";
  static constexpr std::string_view onSideBar = "onShowSideCardView";
  static constexpr std::string_view onInit = "onInit";          // never sent
  static constexpr std::string_view EnterGame = "onEnterGame";  // never sent
  static constexpr std::string_view vibShort = "onVibrateShort";
  static constexpr std::string_view vibLong = "onVibrateLong";
};

}  // namespace fareway
