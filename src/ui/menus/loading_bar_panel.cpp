/*
 * Gives derived panels a bar that ResetBar clears and RunBar starts as a coroutine of the panel.
 * Callers reset first, since Bar fades in from the transparent white that ResetBar leaves. The
 * picture stays black until the derived panel recolours it.
 */
#include "ui/menus/loading_bar_panel.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace fareway {

void LoadingBarPanel::ResetBar() {
  if (fw::Slider* bar = slider.Get()) {
    bar->SetValueWithoutNotify(0);
    bar->GetGameObject()->SetActive(false);
  }
  if (fw::Image* bg = bgImg.Get()) bg->color = fw::Color::Black();
  if (fw::Image* fill = fillImg.Get()) fill->color = {1, 1, 1, 0};
  if (fw::Text* text = loadText.Get()) text->color = {1, 1, 1, 0};
}

void LoadingBarPanel::RunBar(std::function<void()> done) { StartCoroutine(Bar(std::move(done))); }

fw::Coroutine LoadingBarPanel::Bar(std::function<void()> done) {
  co_await fw::WaitRealtime(0.2f);
  fw::Slider* bar = slider.Get();  // this coroutine ends with the panel
  // With no slider the coroutine ends here and done does not run.
  if (!bar) co_return;
  bar->GetGameObject()->SetActive(true);
  // The label fades beside the sequence, while the fill's fade is its first stage. At loadSpeed 1
  // done comes after about 0.2 + 1 + 1 + 1 = 3.2 s.
  if (fw::Text* text = loadText.Get()) fw::DoFade(text, 1, 1).SetEase(fw::Ease::OutCirc);
  fw::Sequence stages = fw::Sequence::Create();
  if (fw::Image* fill = fillImg.Get()) stages.Append(fw::DoFade(fill, 1, 1).SetEase(fw::Ease::OutCirc));
  stages.Append(fw::DoValue(bar, 0.6f, loadSpeed));
  stages.Append(fw::DoValue(bar, 1.0f, loadSpeed));
  stages.SetTarget(bar);
  stages.OnComplete(std::move(done));
}

FW_REGISTER_COMPONENT(LoadingBarPanel, BasePanel) {
  t.Field("slider", &LoadingBarPanel::slider)
      .Field("bgImg", &LoadingBarPanel::bgImg)
      .Field("fillImg", &LoadingBarPanel::fillImg)
      .Field("loadText", &LoadingBarPanel::loadText)
      .Field("loadSpeed", &LoadingBarPanel::loadSpeed);
}

}  // namespace fareway
