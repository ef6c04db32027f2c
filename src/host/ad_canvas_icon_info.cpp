/*
 * Turns a host payload into an icon ad on screen. showNativeAD resets the view, parses the
 * payload, fills the texts, places both forms and opens one of them, then reports the showing; the
 * tap and close handlers report back to the host with the adId stored there. sequence_ ties
 * picture downloads to the ad that asked for them: infoNative moves it on, so results for an
 * earlier ad are dropped. Awake keeps a single view per runtime.
 */
#include "host/ad_canvas_icon_info.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"
#include "host/ad_pictures.h"
#include "host/client_ide_system.h"
#include "host/native_ad_view.h"

namespace fareway {

namespace {
// Held through PerRuntime, so the surviving view is tracked per runtime and not per process.
struct IconAdViewStatics {
  fw::Ref<ADCanvasIconInfo> instance;
};

// Shows a form with everything between it and the view (the safe area wakes with
// the first icon ad).
void ShowForm(const fw::Ref<fw::GameObject>& form, const fw::GameObject* view) {
  fw::GameObject* o = form.Get();
  if (!o) return;
  // A child stays invisible under an inactive parent, so the parents are woken first; the walk
  // stops short of the view itself.
  for (fw::GameObject* up = o->Parent(); up && up != view; up = up->Parent()) up->SetActive(true);
  o->SetActive(true);
}

fw::RectTransform* RectOfObject(const fw::Ref<fw::GameObject>& object) {
  fw::GameObject* o = object.Get();
  return o ? dynamic_cast<fw::RectTransform*>(o->GetTransform()) : nullptr;
}
}  // namespace

void ADCanvasIconInfo::Awake() {
  auto& statics = fw::PerRuntime<IconAdViewStatics>();
  // A second copy removes its whole root, not just this component, and returns before it can take
  // over the instance.
  if (statics.instance && statics.instance.Get() != this) {
    fw::Destroy(GetGameObject()->Root());
    return;
  }
  statics.instance = this;
  fw::KeepAcrossLoads(GetGameObject());
}

void ADCanvasIconInfo::infoNative() {
  // Moved on first, so that a picture still loading no longer matches by the time it lands.
  ++sequence_;
  ClearVariants({Icon_AdImageGroup, Icon_AdImage, Icon_AdSmallGroup, Icon_AdSmallImage, Icon_AdThreeGroup,
                 Icon_AdThreeImages, Icon_AdVideoGroup, Icon_Advideo});
  AdTextGroupBtn = false;
  AdCloseIconBtn = false;
  SetAdText(Icon_AdSourceText, "");
  SetAdText(Icon_AdTitle, "");
  ShowObject(Icon_miniAD, false);
  ShowObject(Icon_NativeAd, false);
  SetAdPicture(Icon_miniAdImage.Get(), nullptr);
}

void ADCanvasIconInfo::showNativeAD(const nlohmann::json& payload) {
  infoNative();  // also hides both forms: a refused payload leaves nothing on screen
  fw::LogInfo(PayloadPreview(payload) + "=================>>>>>>>>>>>");
  std::string why;
  const auto data = ReadNativeAdData(payload, &why);
  if (!data) {
    fw::LogError("Native icon ad payload refused: " + why);
    fw::LogError("原生ICON加载失败");
    return;
  }
  // Any other code ends here without an error line; the reset has already hidden both forms.
  if (data->code != 200) return;
  if (data->adList.empty()) {
    fw::LogError("Native icon ad payload refused: adList is empty");
    return;
  }
  // Just the first ad of the list is used; the reference points into data, which lives to the end
  // of this method.
  const NVONaviteAdItem& item = data->adList.front();
  SetAdText(Icon_AdSourceText, item.source);
  SetAdText(Icon_AdTitle, item.title);

  FitAdCanvas(*GetGameObject());  // placement is in canvas units
  positionAssay(RectOfObject(Icon_NativeAd), data->icon);
  positionAssay(RectOfObject(Icon_miniAD), data->icon);
  fw::LogInfo(PayloadPreview({{"type", data->icon.type},
                               {"horizontal", data->icon.horizontal},
                               {"vertical", data->icon.vertical},
                               {"horizontal_num", data->icon.horizontal_num},
                               {"vertical_num", data->icon.vertical_num}}));
  AdTextGroupBtn = data->config.isTextBtn;
  AdCloseIconBtn = data->config.closeBgBtn;

  // Type 2 is the mini ad, with one picture; other types go through the layout variants.
  if (data->icon.type == 2) {
    PlaceCloseArea(Icon_miniAdCloseBtn.Get(), data->config);
    // The item's own icon is preferred, and its picture at index 0 stands in when that is empty.
    showADMiniImage(item.icon.empty() ? ImageAddress(item, 0) : item.icon);
    ShowForm(Icon_miniAD, GetGameObject());
  } else {
    PlaceCloseArea(Icon_AdCloseBtn.Get(), data->config);
    const AdVariantParts parts{Icon_AdImageGroup, Icon_AdImage,       Icon_AdSmallGroup, Icon_AdSmallImage,
                               Icon_AdThreeGroup, Icon_AdThreeImages, Icon_AdVideoGroup, Icon_Advideo};
    const bool shown = FillVariant(item, parts, false, [this](const std::string& path, fw::Ref<fw::Image> image) {
      DonwoladPic(path, std::move(image));
    });
    // No variant could be filled, so the form stays hidden and no showing is reported.
    if (!shown) return;
    ShowForm(Icon_NativeAd, GetGameObject());
  }
  // The group may still be hidden from an earlier close or setIconShow(false).
  ShowObject(Icon_NativeGroup, true);
  adId = item.adId;
  ClientIdeSystem::Control("icon_reportAdShow", adId);
}

void ADCanvasIconInfo::positionAssay(fw::RectTransform* source, const NVOIconAd& adIcon) {
  auto* canvas = GetGameObject()->GetComponent<fw::Canvas>();
  if (!source || !canvas) return;
  const IconPlacement place = PlaceIcon(source->SizeDelta(), canvas->Size(), adIcon);
  // Equal anchors pin the form to one point of its parent instead of stretching it between two.
  source->SetAnchorMin(place.anchor);
  source->SetAnchorMax(place.anchor);
  source->SetAnchoredPosition(place.position);
}

void ADCanvasIconInfo::showADMiniImage(const std::string& url) {
  if (!url.empty()) DonwoladPic(url, Icon_miniAdImage);
}

void ADCanvasIconInfo::DonwoladPic(const std::string& path, fw::Ref<fw::Image> image) {
  ++num;
  // Copied into the check: a picture asked for at 4 is unwanted once infoNative has made it 5. The
  // Ref is tested first because the view may be gone when the download ends.
  const uint64_t wanted = sequence_;
  LoadAdPicture(
      Id(), path, std::move(image),
      [self = fw::Ref<ADCanvasIconInfo>(this), wanted] { return self && self->sequence_ == wanted; },
      {.verbose = false, .errorsAsErrors = true});
}

// Toggles the group alone: texts, pictures and adId stay, so showing it again brings the same ad
// back.
void ADCanvasIconInfo::setIconShow(bool type) { ShowObject(Icon_NativeGroup, type); }

void ADCanvasIconInfo::clickNativeBtn() {
  fw::LogInfo("点击广告");
  if (!adId.empty()) ClientIdeSystem::Control("icon_reportAdClick", adId);
}

void ADCanvasIconInfo::onNativeDownload() {
  fw::LogInfo("点击下载按钮");
  if (!adId.empty()) ClientIdeSystem::Control("icon_startDownload", adId);
}

void ADCanvasIconInfo::onNativeClose() {
  fw::LogInfo("关闭广告");
  ShowObject(Icon_NativeGroup, false);
  // The reset leaves adId alone, so the report below still names the closed ad.
  infoNative();
  ClientIdeSystem::Control("icon_reportAdclose", adId);
}

void ADCanvasIconInfo::clickNativeCloseBg() {
  fw::LogInfo("点击关闭");
  // Counts as an ad click when the payload set closeBgBtn; otherwise the tap is just logged.
  if (AdCloseIconBtn) clickNativeBtn();
}

void ADCanvasIconInfo::clickNativeTextGroup() {
  fw::LogInfo("点击文字");
  if (AdTextGroupBtn) clickNativeBtn();
}

// Closes at the host's request, so unlike onNativeClose nothing is reported back.
void ADCanvasIconInfo::onCallNativeClose() {
  ShowObject(Icon_NativeGroup, false);
  infoNative();
}

// As in the full view: a video ad shows its cover; there is no player to start.
void ADCanvasIconInfo::Func() {}

FW_REGISTER_COMPONENT(ADCanvasIconInfo, fw::Component) {
  t.Field("Icon_NativeGroup", &ADCanvasIconInfo::Icon_NativeGroup)
      .Field("Icon_miniAD", &ADCanvasIconInfo::Icon_miniAD)
      .Field("Icon_miniAdImage", &ADCanvasIconInfo::Icon_miniAdImage)
      .Field("Icon_miniAdCloseBtn", &ADCanvasIconInfo::Icon_miniAdCloseBtn)
      .Field("Icon_miniAdCloseIcon", &ADCanvasIconInfo::Icon_miniAdCloseIcon)
      .Field("Icon_NativeAd", &ADCanvasIconInfo::Icon_NativeAd)
      .Field("Icon_AdImageGroup", &ADCanvasIconInfo::Icon_AdImageGroup)
      .Field("Icon_AdImage", &ADCanvasIconInfo::Icon_AdImage)
      .Field("Icon_AdTextGroup", &ADCanvasIconInfo::Icon_AdTextGroup)
      .Field("Icon_AdSmallGroup", &ADCanvasIconInfo::Icon_AdSmallGroup)
      .Field("Icon_AdSmallImage", &ADCanvasIconInfo::Icon_AdSmallImage)
      .Field("Icon_AdThreeGroup", &ADCanvasIconInfo::Icon_AdThreeGroup)
      .Field("Icon_AdThreeImages", &ADCanvasIconInfo::Icon_AdThreeImages)
      .Field("Icon_AdVideoGroup", &ADCanvasIconInfo::Icon_AdVideoGroup)
      .Field("Icon_Advideo", &ADCanvasIconInfo::Icon_Advideo)
      .Field("Icon_AdCloseBtn", &ADCanvasIconInfo::Icon_AdCloseBtn)
      .Field("Icon_AdCloseIcon", &ADCanvasIconInfo::Icon_AdCloseIcon)
      .Field("Icon_AdSourceText", &ADCanvasIconInfo::Icon_AdSourceText)
      .Field("Icon_AdTitle", &ADCanvasIconInfo::Icon_AdTitle)
      .Method("showNativeAD", &ADCanvasIconInfo::showNativeAD)
      .Method("onCallNativeClose", &ADCanvasIconInfo::onCallNativeClose)
      .Method("clickNativeBtn", &ADCanvasIconInfo::clickNativeBtn)
      .Method("onNativeDownload", &ADCanvasIconInfo::onNativeDownload)
      .Method("onNativeClose", &ADCanvasIconInfo::onNativeClose)
      .Method("clickNativeCloseBg", &ADCanvasIconInfo::clickNativeCloseBg)
      .Method("clickNativeTextGroup", &ADCanvasIconInfo::clickNativeTextGroup)
      .Method("Func", &ADCanvasIconInfo::Func)
      .Method("infoNative", &ADCanvasIconInfo::infoNative)
      .Method("setIconShow", &ADCanvasIconInfo::setIconShow)
      .Method("showADMiniImage", &ADCanvasIconInfo::showADMiniImage);
}

}  // namespace fareway
