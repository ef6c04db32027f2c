/*
 * Drives a staged bar in two steps: ResetLoadingBar puts the controls in their hidden start state,
 * and RunLoadingBar later shows and animates them. The picture stays black until the caller
 * recolours it.
 */
#include "ui/menus/loading_bar.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace fareway {

void ResetLoadingBar(const LoadingBarParts& parts, fw::Image* bgImg) {
  if (fw::Slider* slider = parts.slider.Get()) {
    slider->SetValueWithoutNotify(0);
    slider->GetGameObject()->SetActive(false);
  }
  if (bgImg) bgImg->color = fw::Color::Black();
  if (fw::Image* fill = parts.fillImg.Get()) fill->color = {1, 1, 1, 0};
  if (fw::Text* text = parts.loadText.Get()) text->color = {1, 1, 1, 0};
}

// parts is taken by value, so the coroutine keeps its own copy across the wait. Without a slider
// it ends early and done is not run.
fw::Coroutine RunLoadingBar(LoadingBarParts parts, std::function<void()> done) {
  co_await fw::WaitRealtime(0.2f);
  fw::Slider* slider = parts.slider.Get();
  if (!slider) co_return;
  slider->GetGameObject()->SetActive(true);
  if (fw::Text* text = parts.loadText.Get()) fw::DoFade(text, 1, 1).SetEase(fw::Ease::OutCirc);
  fw::Sequence bar = fw::Sequence::Create();
  if (fw::Image* fill = parts.fillImg.Get()) bar.Append(fw::DoFade(fill, 1, 1).SetEase(fw::Ease::OutCirc));
  bar.Append(fw::DoValue(slider, 0.6f, parts.loadSpeed));
  bar.Append(fw::DoValue(slider, 1.0f, parts.loadSpeed));
  bar.SetTarget(slider);
  bar.OnComplete(std::move(done));
}

}  // namespace fareway
