/*
 * Runs a tapping race against a draining bar. ShowPanel resets the count and picks a variant,
 * onBtn adds a tap while ReduceProgress takes a little away every 0.1 s, and both write the slider
 * from btnNum / btnMax. A full bar requests the video and hides the panel through onDele. The time
 * stop made on show is released in both HidePanel and OnDestroy, so it ends even if the panel is
 * destroyed without being hidden.
 */
#include "ui/bags/fd_panel.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "core/bk_music.h"
#include "core/panel_controls.h"
#include "core/time_stops.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/n_operate.h"
#include "ui/bags/bag_offer.h"

namespace fareway {

namespace {

struct Variant {
  std::string_view contextCh, contextEn, buttonCh, buttonEn;
};

// Indexed by fdIndex, as FdTypeObj is: keep the two in the same order, and widen the random range
// in ShowPanel when adding an entry.
constexpr std::array<Variant, 4> kVariants{{
    {"连续点击助力打开福袋!", "Quick click to help open the lucky bag!", "打开福袋", "OPEN"},
    {"连续点击助力打开礼盒!", "Quickly click to help open the treasure chest!", "打开礼盒", "OPEN"},
    {"连续点击给气球充气领取道具!", "Quickly inflate the balloon to get items!", "充 气", "OPEN"},
    {"连续点击摇一摇抽取神秘道具!", "Quickly click to get items!", "摇一摇", "OPEN"},
}};

std::string Say(std::string_view ch, std::string_view en) { return AdShow::AdFanYi(std::string(ch), std::string(en)); }

}  // namespace

void FDPanel::Init() {
  btnMax = fw::Rand().RangeInclusive(3, 7);
  StartCoroutine(ShowCloseButton(closeBtn, closeBtnTime, fadeTime));
  StartCoroutine(ReduceProgress());
  OnClick(closeBtn, "FDPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<FDPanel>();
    PlayButtonSound();
  });
  fw::Ref<FDPanel> self(this);
  OnClick(openBtn, "FDPanel", "openBtn", [self] {
    if (FDPanel* panel = self.Get()) panel->onBtn();
  });
}

void FDPanel::ShowPanel() {
  BasePanel::ShowPanel();
  // Makes a prize callback from an earlier show fail its number check, so it cannot close this
  // one.
  ++offerNumber_;
  videoAsked_ = false;
  btnNum = 0;
  if (fw::Slider* slider = fdSlider.Get()) slider->SetValue(0);
  for (const auto& picture : FdTypeObj)
    if (fw::GameObject* go = picture.Get()) go->SetActive(false);
  fdIndex = fw::Rand().RangeInclusive(0, 3);
  ShowItem(fdIndex);
  const Variant& variant = kVariants[static_cast<size_t>(fdIndex)];
  if (fw::Text* text = fdContext.Get()) text->SetText(Say(variant.contextCh, variant.contextEn));
  if (fw::Text* text = fdBtnText.Get()) text->SetText(Say(variant.buttonCh, variant.buttonEn));
  TimeStops::Stop(*this);
}

void FDPanel::ShowItem(int index) {
  // FdTypeObj can hold fewer pictures than there are variants; the offer then goes on with its
  // texts and no picture.
  if (index < 0 || static_cast<size_t>(index) >= FdTypeObj.size()) {
    fw::LogError(fmt::format("FDPanel: no picture for variant {} (FdTypeObj holds {})", index, FdTypeObj.size()));
    return;
  }
  PopAndSwing(FdTypeObj[static_cast<size_t>(index)].Get());
}

fw::Coroutine FDPanel::ReduceProgress() {
  while (btnNum < static_cast<float>(btnMax)) {
    co_await fw::WaitRealtime(0.1f);
    btnNum -= 0.1f;
    if (btnNum < 0) btnNum = 0;
    if (fw::Slider* slider = fdSlider.Get()) slider->SetValue(btnNum / static_cast<float>(btnMax));
  }
}

void FDPanel::onBtn() {
  if (videoAsked_) return;
  btnNum += 1;
  AdShow::AdVibShort();
  BKMusic::Instance().PlaySound("Sounds/FDBtn");
  fw::Slider* slider = fdSlider.Get();
  if (slider) slider->SetValue(btnNum / static_cast<float>(btnMax));
  // One drain step between taps is enough to need an extra one: with btnMax 3, the third tap then
  // reaches only 2.9.
  if (btnNum < static_cast<float>(btnMax)) return;
  if (slider) slider->SetValue(1);
  btnNum = 0;
  videoAsked_ = true;
  fw::LogInfo("请求视频，需要制定类型 NOperate.LBR或NOperate.RP");
  // The prize closes the offer that asked, should it still be open; never a newer one.
  RequestBagVideo(std::string(NOperate::RP), [self = fw::Ref<FDPanel>(this), offer = offerNumber_] {
    FDPanel* panel = self.Get();
    if (panel && panel->OfferNumber() == offer && !panel->IsHiding()) UIManager::Instance().HidePanel<FDPanel>();
  });
  onDele();
}

void FDPanel::onDele() { UIManager::Instance().HidePanel<FDPanel>(); }

void FDPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  for (fw::GameObject* offer : fw::FindGameObjectsWithTag("FD")) fw::Destroy(offer);
  TimeStops::Resume(*this);
}

// After a normal hide this is a second Resume for the same Stop.
void FDPanel::OnDestroy() { TimeStops::Resume(*this); }

FW_REGISTER_COMPONENT(FDPanel, BasePanel) {
  t.Field("FdTypeObj", &FDPanel::FdTypeObj)
      .Field("closeBtn", &FDPanel::closeBtn)
      .Field("openBtn", &FDPanel::openBtn)
      .Field("fdBtnText", &FDPanel::fdBtnText)
      .Field("fdContext", &FDPanel::fdContext)
      .Field("fdSlider", &FDPanel::fdSlider)
      .Field("btnNum", &FDPanel::btnNum)
      .Field("btnMax", &FDPanel::btnMax)
      .Field("closeBtnTime", &FDPanel::closeBtnTime)
      .Field("fdIndex", &FDPanel::fdIndex);
}

}  // namespace fareway
