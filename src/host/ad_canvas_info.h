// The full native ad: the host describes an ad (texts, picture addresses, layout
// variant, close-area geometry), the view shows it in a canvas of its own over
// every screen and tells the host when it was shown, clicked, asked to download or
// closed. It lives on a kept object made in the first scene; the receiver forwards
// callNaviteData and hideNavite to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "host/native_ad_data.h"

namespace fareway {

class ADCanvasInfo : public fw::Component {
 public:
  fw::Ref<fw::GameObject> NativeAd;  // the ad's root
  fw::Ref<fw::GameObject> AdImageGroup;
  fw::Ref<fw::Image> AdImage;
  fw::Ref<fw::GameObject> AdTextGroup;
  fw::Ref<fw::GameObject> AdSmallGroup;
  fw::Ref<fw::Image> AdSmallImage;
  fw::Ref<fw::Image> AdThreeGroup;
  std::vector<fw::Ref<fw::Image>> AdThreeImages;
  fw::Ref<fw::GameObject> AdVideoGroup;
  fw::Ref<fw::Image> Advideo;
  fw::Ref<fw::Image> AdCloseBtn;  // the close area, sized and placed by the host
  fw::Ref<fw::Button> AdCloseIcon;
  fw::Ref<fw::Button> AdBtn;
  fw::Ref<fw::Text> AdBtnText;
  fw::Ref<fw::Text> AdSourceText;
  fw::Ref<fw::Text> AdTitle;

  bool AdTextGroupBtn = false;  // a tap on the texts counts as a click
  bool AdCloseIconBtn = false;  // a tap on the close area counts as a click
  std::string adId;             // stays after a close, until the next ad
  int num = 0;                  // pictures requested so far

  void showNativeAD(const nlohmann::json& payload);
  void onCallNativeClose();
  void clickNativeBtn();
  void onNativeDownload();
  void onNativeClose();
  void clickNativeCloseBg();
  void clickNativeTextGroup();
  void Func();
  void infoNative();
  void DonwoladPic(const std::string& path, fw::Ref<fw::Image> image);

  // Each ad shown (and each reset) moves this on; a picture asked for under an
  // earlier number is dropped when it lands.
  uint64_t Sequence() const { return sequence_; }

 protected:
  void Awake() override;

 private:
  void Refuse();
  uint64_t sequence_ = 0;
};

}  // namespace fareway
