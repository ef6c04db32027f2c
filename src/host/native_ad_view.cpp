/*
 * Draws one ad item into a prepared set of picture groups and works out where its parts go.
 * ClearVariants resets the groups, and FillVariant then fills and shows the one that fits the
 * item; it does not hide the others, so a reused view has to be cleared first. Pictures are
 * requested through the caller's loader, which keeps fetching out of this code. The placing
 * functions work from the config, the screen or the given sizes and keep no state.
 */
#include "host/native_ad_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "host/ad_pictures.h"

namespace fareway {

void ShowObject(const fw::Ref<fw::GameObject>& object, bool shown) {
  if (fw::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetAdText(const fw::Ref<fw::Text>& text, const std::string& value) {
  if (fw::Text* t = text.Get()) t->SetText(value);
}

void ClearVariants(const AdVariantParts& parts) {
  ShowObject(parts.imageGroup, false);
  ShowObject(parts.smallGroup, false);
  ShowObject(parts.videoGroup, false);
  // This group is held as an image, not as an object, so it is hidden through the object that
  // carries the image.
  if (fw::Image* three = parts.threeGroup.Get()) three->GetGameObject()->SetActive(false);
  SetAdPicture(parts.video.Get(), nullptr);
  SetAdPicture(parts.image.Get(), nullptr);
  SetAdPicture(parts.smallImage.Get(), nullptr);
  SetAdPicture(parts.threeGroup.Get(), nullptr);
  for (const auto& each : parts.threeImages) SetAdPicture(each.Get(), nullptr);
}

bool FillVariant(const NVONaviteAdItem& item, const AdVariantParts& parts, bool everyThree,
                 const AdPictureLoader& load) {
  const std::string& first = ImageAddress(item, 0);
  switch (LayoutOf(item.creativeType)) {
    case AdLayout::BigImage:
      // Tested before anything is loaded or shown, so a false result leaves the parts untouched.
      if (first.empty()) return false;
      load(first, parts.image);
      ShowObject(parts.imageGroup, true);
      return true;
    case AdLayout::Video:
      if (first.empty()) return false;
      load(first, parts.video);
      ShowObject(parts.videoGroup, true);
      return true;
    case AdLayout::SmallImage:
      // Here the picture is optional: without an address the group still appears.
      if (!first.empty()) load(first, parts.smallImage);
      ShowObject(parts.smallGroup, true);
      return true;
    case AdLayout::ThreeImages: {
      if (item.imgUrlList.empty()) return false;
      load(first, parts.threeGroup);
      // Five addresses and three images give 3. Without everyThree the count is 1, or 0 when there
      // are no images, which keeps the index below inside both lists.
      const size_t count = everyThree ? std::min(item.imgUrlList.size(), parts.threeImages.size())
                                      : std::min<size_t>(1, parts.threeImages.size());
      for (size_t i = 0; i < count; ++i)
        if (!item.imgUrlList[i].empty()) load(item.imgUrlList[i], parts.threeImages[i]);
      if (fw::Image* three = parts.threeGroup.Get()) three->GetGameObject()->SetActive(true);
      return true;
    }
    case AdLayout::TextsOnly:
      // No group to show, yet still a success, since the texts alone make up this ad.
      return true;
  }
  return true;
}

void PlaceCloseArea(fw::Image* area, const NVOADConfig& config) {
  if (!area) return;
  if (auto* rect = dynamic_cast<fw::RectTransform*>(area->GetTransform())) {
    rect->SetSizeDelta({static_cast<float>(config.closeBtnWidth), static_cast<float>(config.closeBtnHeight)});
    // The host measures y downwards and the canvas upwards, hence the sign: closePosY 40 becomes
    // -40.
    rect->SetAnchoredPosition({static_cast<float>(config.closePosX), -static_cast<float>(config.closePosY)});
  }
  area->color = {0, 1, 34.0f / 255, config.isTest ? 120.0f / 255 : 0};
}

void FitAdCanvas(fw::GameObject& canvas) {
  auto* scaler = canvas.GetComponent<fw::CanvasScaler>();
  // Added only when absent, so later ads reuse the same scaler and just refresh its settings for
  // the current orientation.
  if (!scaler) scaler = canvas.AddComponent<fw::CanvasScaler>();
  const bool wide = fw::Screen::Width() > fw::Screen::Height();
  scaler->scaleMode = fw::CanvasScaleMode::ScaleWithScreenSize;
  scaler->SetReferenceResolution(wide ? fw::Vector2{1024, 576} : fw::Vector2{576, 1024});
  scaler->SetMatchWidthOrHeight(wide ? 1 : 0);
}

IconPlacement PlaceIcon(fw::Vector2 size, fw::Vector2 canvas, const NVOIconAd& icon) {
  // Halves are used because the position is that of the icon's centre; a negative size counts as
  // 0.
  const double w = std::max(0.0f, size.x) / 2.0;
  const double h = std::max(0.0f, size.y) / 2.0;
  const double hn = icon.horizontal_num;
  const double vn = icon.vertical_num;
  IconPlacement out;
  double x = hn, y = vn;
  out.anchor.x = 0.5f;
  // At an edge the number is the gap between that edge and the icon: 100 wide with 10 gives x = 60
  // from the left, or -60 from the right. At the centre it is a plain offset.
  if (icon.horizontal == "left") out.anchor.x = 0, x = w + hn;
  else if (icon.horizontal == "right") out.anchor.x = 1, x = -(w + hn);
  out.anchor.y = 0.5f;
  if (icon.vertical == "top") out.anchor.y = 1, y = -(h + vn);
  else if (icon.vertical == "bottom") out.anchor.y = 0, y = h + vn;
  // Kept on the canvas from whichever anchor: the centre of the icon stays at least
  // half its size inside every edge (an icon larger than the canvas keeps its left or
  // lower edge on it).
  const auto keep = [](double v, double anchor, double half, double side) {
    // The limits are relative to the anchor. With half 50 on a side of 576 they are 50 to 526 for
    // anchor 0, -526 to -50 for anchor 1, and -238 to 238 for the middle.
    const double lo = half - anchor * side;
    const double hi = (1 - anchor) * side - half;
    // The lower limit is applied last so that it wins when the limits cross: 800 on a side of 576
    // at anchor 0 gives 400 and 176, and the result is 400.
    return static_cast<float>(std::max(lo, std::min(hi, v)));
  };
  out.position = {keep(x, out.anchor.x, w, canvas.x), keep(y, out.anchor.y, h, canvas.y)};
  return out;
}

}  // namespace fareway
