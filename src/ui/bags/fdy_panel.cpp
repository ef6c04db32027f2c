/*
 * Counts caught bags and turns btnMax of them into a video request. Init shows the intro,
 * StartRain swaps it for the rain form, and RainAnime's bags call OnBtnClick from then on.
 * Reaching the count hides the panel through onDele, while the prize callback inside
 * RequestBagVideo needs nothing from this panel. HidePanel stops the rain, destroys the tagged
 * offer objects and ends the time stop.
 */
#include "ui/bags/fdy_panel.h"

#include <string>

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

void FDYPanel::Init() {
  // Drawn from 3 to 7, both included, replacing the default of 5.
  btnMax = fw::Rand().RangeInclusive(3, 7);
  StartCoroutine(ShowCloseButton(closeBtn, closeBtnTime, fadeTime));
  if (fw::GameObject* intro = OpenForm.Get()) intro->SetActive(true);
  if (fw::GameObject* rain = FDYForm.Get()) rain->SetActive(false);
  OnClick(closeBtn, "FDYPanel", "closeBtn", [] {
    UIManager::Instance().HidePanel<FDYPanel>();
    PlayButtonSound();
  });
  OnClick(openBtn, this, &FDYPanel::StartRain);
  OnClick(formBtn, this, &FDYPanel::StartRain);
}

void FDYPanel::StartRain() {
  if (fw::GameObject* intro = OpenForm.Get()) intro->SetActive(false);
  if (fw::GameObject* rain = FDYForm.Get()) rain->SetActive(true);
}

void FDYPanel::ShowPanel() {
  BasePanel::ShowPanel();
  videoAsked_ = false;
  ShowItem();
  TimeStops::Stop(*this);
}

void FDYPanel::ShowItem() { PopAndSwing(fdItem.Get()); }

void FDYPanel::OnBtnClick() {
  // A bag tapped while the panel is closing does not count either.
  if (videoAsked_ || IsHiding()) return;
  ++btnNum;
  fw::LogInfo("福袋雨:" + std::to_string(btnNum));
  AdShow::AdVibShort();
  BKMusic::Instance().PlaySound("Sounds/FDBtn");
  if (btnNum < btnMax) return;
  btnNum = 0;
  videoAsked_ = true;
  fw::LogInfo("请求视频，需要制定类型 NOperate.LBR或NOperate.RP");
  // No afterPaid is passed: the panel is closed on the next line, whenever the answer comes.
  RequestBagVideo(std::string(NOperate::LBR));
  onDele();
}

void FDYPanel::onDele() {
  if (RainAnime* rain = rainAnime.Get()) rain->ClearBtn();
  UIManager::Instance().HidePanel<FDYPanel>();
}

void FDYPanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  // Bags sit on the shared canvas, not under the panel, so hiding the panel would not remove them.
  if (RainAnime* rain = rainAnime.Get()) rain->StopRain();
  for (fw::GameObject* offer : fw::FindGameObjectsWithTag("FDY")) fw::Destroy(offer);
  TimeStops::Resume(*this);
}

// Ends the stop when the panel is destroyed without HidePanel.
void FDYPanel::OnDestroy() { TimeStops::Resume(*this); }

FW_REGISTER_COMPONENT(FDYPanel, BasePanel) {
  t.Field("rainAnime", &FDYPanel::rainAnime)
      .Field("fdItem", &FDYPanel::fdItem)
      .Field("closeBtn", &FDYPanel::closeBtn)
      .Field("openBtn", &FDYPanel::openBtn)
      .Field("formBtn", &FDYPanel::formBtn)
      .Field("OpenForm", &FDYPanel::OpenForm)
      .Field("FDYForm", &FDYPanel::FDYForm)
      .Field("btnNum", &FDYPanel::btnNum)
      .Field("btnMax", &FDYPanel::btnMax)
      .Field("closeBtnTime", &FDYPanel::closeBtnTime);
}

}  // namespace fareway
