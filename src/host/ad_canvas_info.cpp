/*
 * Shows a host's full-size ad and reports what happens to it. showNativeAD clears the last ad,
 * checks the payload step by step and wakes the ad's root only when a layout could be filled; each
 * failed check goes through Refuse, which hides the root. The handlers then send the stored adId
 * with their reports. infoNative and the sequence number it advances separate one ad's picture
 * downloads from the next's.
 */
#include "host/ad_canvas_info.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/reflect.h"
#include "host/ad_pictures.h"
#include "host/client_ide_system.h"
#include "host/native_ad_view.h"

namespace fareway {

namespace {
struct FullAdViewStatics {
  fw::Ref<ADCanvasInfo> instance;
};

// Rebuilt from the parsed config, so the log shows the values in use and not the raw payload.
nlohmann::json FullAdConfigJson(const NVOADConfig& c) {
  return {{"closeBgBtn", c.closeBgBtn},       {"isTest", c.isTest},
          {"isTextBtn", c.isTextBtn},         {"closeBtnWidth", c.closeBtnWidth},
          {"closeBtnHeight", c.closeBtnHeight}, {"closePosX", c.closePosX},
          {"closePosY", c.closePosY}};
}
}  // namespace

void ADCanvasInfo::Awake() {
  // One view for the whole run: a first scene loaded again brings a second copy.
  auto& statics = fw::PerRuntime<FullAdViewStatics>();
  if (statics.instance && statics.instance.Get() != this) {
    // The newcomer is the one destroyed, with its whole root; the first view keeps its ad and its
    // state.
    fw::Destroy(GetGameObject()->Root());
    return;
  }
  statics.instance = this;
  fw::KeepAcrossLoads(GetGameObject());
}

void ADCanvasInfo::infoNative() {
  // Invalidates downloads still under way before the pictures are cleared, or a late one could
  // fill the new ad's layout.
  ++sequence_;
  ClearVariants({AdImageGroup, AdImage, AdSmallGroup, AdSmallImage, AdThreeGroup, AdThreeImages, AdVideoGroup,
                 Advideo});
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  SetAdText(AdSourceText, "");
  SetAdText(AdBtnText, "");
  SetAdText(AdTitle, "");
}

// infoNative empties the ad but leaves its root active, so a refused payload has to hide it
// separately.
void ADCanvasInfo::Refuse() { ShowObject(NativeAd, false); }

void ADCanvasInfo::showNativeAD(const nlohmann::json& payload) {
  infoNative();
  fw::LogInfo(PayloadPreview(payload) + "=================>>>>>>>>>>>");
  std::string why;
  const auto data = ReadNativeAdData(payload, &why);
  if (!data) {
    fw::LogError("Native ad payload refused: " + why);
    fw::LogError("原生加载失败");
    return Refuse();
  }
  // Any code but 200 hides the ad without an error line.
  if (data->code != 200) return Refuse();
  // Needed before front(), which is undefined on an empty list.
  if (data->adList.empty()) {
    fw::LogError("Native ad payload refused: adList is empty");
    return Refuse();
  }
  const NVONaviteAdItem& item = data->adList.front();
  SetAdText(AdSourceText, item.source);
  SetAdText(AdBtnText, item.clickBtnTxt);
  SetAdText(AdTitle, item.title);
  fw::LogInfo(FullAdConfigJson(data->config).dump());
  PlaceCloseArea(AdCloseBtn.Get(), data->config);
  // Kept as members because the taps that consult them come after this call has ended.
  AdTextGroupBtn = data->config.isTextBtn;
  AdCloseIconBtn = data->config.closeBgBtn;

  const AdVariantParts parts{AdImageGroup, AdImage,      AdSmallGroup, AdSmallImage,
                             AdThreeGroup, AdThreeImages, AdVideoGroup, Advideo};
  const bool shown = FillVariant(item, parts, true, [this](const std::string& path, fw::Ref<fw::Image> image) {
    DonwoladPic(path, std::move(image));
  });
  // Returning here leaves adId unchanged and sends no reportAdShow.
  if (!shown) return Refuse();

  FitAdCanvas(*GetGameObject());
  if (fw::GameObject* root = NativeAd.Get()) {
    // Wakes the parents between the root and this view too, since an inactive one would keep the
    // ad hidden.
    for (fw::GameObject* o = root->Parent(); o && o != GetGameObject(); o = o->Parent()) o->SetActive(true);
    root->SetActive(true);
  }
  adId = item.adId;
  ClientIdeSystem::Control("reportAdShow", adId);
}

void ADCanvasInfo::DonwoladPic(const std::string& path, fw::Ref<fw::Image> image) {
  ++num;
  // With wanted at 7, a reset to 8 makes the check false and the finished picture is ignored.
  const uint64_t wanted = sequence_;
  LoadAdPicture(
      Id(), path, std::move(image),
      [self = fw::Ref<ADCanvasInfo>(this), wanted] { return self && self->sequence_ == wanted; },
      {.verbose = true, .errorsAsErrors = false});
}

void ADCanvasInfo::clickNativeBtn() {
  fw::LogInfo("点击广告");
  // Before the first ad adId is empty and there is nothing to report.
  if (!adId.empty()) ClientIdeSystem::Control("reportAdClick", adId);
}

void ADCanvasInfo::onNativeDownload() {
  fw::LogInfo("点击下载按钮");
  if (!adId.empty()) ClientIdeSystem::Control("startDownload", adId);
}

void ADCanvasInfo::onNativeClose() {
  fw::LogInfo("关闭广告");
  ShowObject(NativeAd, false);
  // Can run before the report, since it does not touch adId.
  infoNative();
  ClientIdeSystem::Control("reportAdclose", adId);
}

void ADCanvasInfo::clickNativeCloseBg() {
  fw::LogInfo("点击关闭");
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasInfo::clickNativeTextGroup() {
  fw::LogInfo("点击文字");
  // Passes as an ad click just when the payload set isTextBtn.
  if (AdTextGroupBtn) clickNativeBtn();
}

void ADCanvasInfo::onCallNativeClose() {
  // The host asked for this close, so no reportAdclose goes out.
  ShowObject(NativeAd, false);
  infoNative();
}

// The game has no video player: a video ad stands as its cover picture, so there is
// nothing to start.
void ADCanvasInfo::Func() {}

FW_REGISTER_COMPONENT(ADCanvasInfo, fw::Component) {
  t.Field("NativeAd", &ADCanvasInfo::NativeAd)
      .Field("AdImageGroup", &ADCanvasInfo::AdImageGroup)
      .Field("AdImage", &ADCanvasInfo::AdImage)
      .Field("AdTextGroup", &ADCanvasInfo::AdTextGroup)
      .Field("AdSmallGroup", &ADCanvasInfo::AdSmallGroup)
      .Field("AdSmallImage", &ADCanvasInfo::AdSmallImage)
      .Field("AdThreeGroup", &ADCanvasInfo::AdThreeGroup)
      .Field("AdThreeImages", &ADCanvasInfo::AdThreeImages)
      .Field("AdVideoGroup", &ADCanvasInfo::AdVideoGroup)
      .Field("Advideo", &ADCanvasInfo::Advideo)
      .Field("AdCloseBtn", &ADCanvasInfo::AdCloseBtn)
      .Field("AdCloseIcon", &ADCanvasInfo::AdCloseIcon)
      .Field("AdBtn", &ADCanvasInfo::AdBtn)
      .Field("AdBtnText", &ADCanvasInfo::AdBtnText)
      .Field("AdSourceText", &ADCanvasInfo::AdSourceText)
      .Field("AdTitle", &ADCanvasInfo::AdTitle)
      .Method("showNativeAD", &ADCanvasInfo::showNativeAD)
      .Method("onCallNativeClose", &ADCanvasInfo::onCallNativeClose)
      .Method("clickNativeBtn", &ADCanvasInfo::clickNativeBtn)
      .Method("onNativeDownload", &ADCanvasInfo::onNativeDownload)
      .Method("onNativeClose", &ADCanvasInfo::onNativeClose)
      .Method("clickNativeCloseBg", &ADCanvasInfo::clickNativeCloseBg)
      .Method("clickNativeTextGroup", &ADCanvasInfo::clickNativeTextGroup)
      .Method("Func", &ADCanvasInfo::Func)
      .Method("infoNative", &ADCanvasInfo::infoNative);
}

}  // namespace fareway
