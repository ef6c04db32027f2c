// The host's native-ad payload, read into plain records. Keys that are missing keep
// the defaults below (0, false, "", empty lists); a key of the wrong kind, a whole
// number outside the int range (1e300, 3000000000) or a fraction where a whole
// number belongs refuses the payload. Sizes below 0 count as 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace fareway {

struct NVOADConfig {
  bool closeBgBtn = false;  // a tap on the close area also counts as a click on the ad
  bool isTest = false;      // paint the close area visibly
  bool isTextBtn = false;   // a tap on the texts counts as a click on the ad
  int closeBtnWidth = 0;    // canvas units
  int closeBtnHeight = 0;
  int closePosX = 0;
  int closePosY = 0;  // measured downwards
};

struct NVONaviteAdItem {
  std::string adId;
  std::string title;
  std::string desc;
  std::string source;
  std::string icon;
  std::vector<std::string> imgUrlList;
  std::vector<std::string> videoUrlList;
  std::vector<std::string> videoRatio;
  std::string logoUrl;
  std::string clickBtnTxt;
  int creativeType = 0;
  int interactionType = 0;
};

struct NVOIconAd {
  int type = 0;            // 2: the mini ad; anything else the icon-sized native ad
  std::string horizontal;  // "left", "right", else centre
  std::string vertical;    // "top", "bottom", else middle
  int horizontal_num = 0;
  int vertical_num = 0;
};

struct NVONaviteAdData {
  std::vector<NVONaviteAdItem> adList;
  int code = 0;  // 200: show
  NVOADConfig config;
  NVOIconAd icon;
};

// How an ad's creativeType lays it out.
enum class AdLayout { BigImage, TextsOnly, Video, SmallImage, ThreeImages };
AdLayout LayoutOf(int creativeType);

// The payload, or nullopt with what was wrong in *why.
std::optional<NVONaviteAdData> ReadNativeAdData(const nlohmann::json& payload, std::string* why);

// imgUrlList[index], or "" past its end.
const std::string& ImageAddress(const NVONaviteAdItem& item, size_t index);

// The JSON text of a payload for a log line, cut to a few hundred bytes (never inside
// a character).
std::string PayloadPreview(const nlohmann::json& payload);

}  // namespace fareway
