// The icon ad: a small native ad (or a mini ad, its icon alone) that the host can
// anchor to any corner, edge or the centre of the screen, in a canvas of its own.
// It lives with the full view on the kept object of the first scene; the receiver
// forwards callIconNaviteData, hideIconNavite and IconSetActive to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "host/native_ad_data.h"

namespace fareway {

class ADCanvasIconInfo : public fw::Component {
 public:
  fw::Ref<fw::GameObject> Icon_NativeGroup;  // both icon forms
  fw::Ref<fw::GameObject> Icon_miniAD;
  fw::Ref<fw::Image> Icon_miniAdImage;
  fw::Ref<fw::Image> Icon_miniAdCloseBtn;
  fw::Ref<fw::Button> Icon_miniAdCloseIcon;
  fw::Ref<fw::GameObject> Icon_NativeAd;
  fw::Ref<fw::GameObject> Icon_AdImageGroup;
  fw::Ref<fw::Image> Icon_AdImage;
  fw::Ref<fw::GameObject> Icon_AdTextGroup;
  fw::Ref<fw::GameObject> Icon_AdSmallGroup;
  fw::Ref<fw::Image> Icon_AdSmallImage;
  fw::Ref<fw::Image> Icon_AdThreeGroup;
  std::vector<fw::Ref<fw::Image>> Icon_AdThreeImages;
  fw::Ref<fw::GameObject> Icon_AdVideoGroup;
  fw::Ref<fw::Image> Icon_Advideo;
  fw::Ref<fw::Image> Icon_AdCloseBtn;
  fw::Ref<fw::Button> Icon_AdCloseIcon;
  fw::Ref<fw::Text> Icon_AdSourceText;
  fw::Ref<fw::Text> Icon_AdTitle;

  bool AdTextGroupBtn = false;
  bool AdCloseIconBtn = false;
  std::string adId;
  int num = 0;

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
  void positionAssay(fw::RectTransform* source, const NVOIconAd& adIcon);
  void setIconShow(bool type);
  void showADMiniImage(const std::string& url);

  uint64_t Sequence() const { return sequence_; }

 protected:
  void Awake() override;

 private:
  uint64_t sequence_ = 0;
};

}  // namespace fareway
