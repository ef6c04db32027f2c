/*
 * Runs a screen's entrance and exit as tweens over two fade groups and one content frame. Awake
 * finds or adds the groups and asks the host for the safe area; Start calls the subclass's Init
 * and then pops the buttons in. Showing activates the object before animating it, while hiding
 * deactivates it only when the hide sequence completes. Running hides are kept in hideSequences_,
 * so a show that overtakes a hide needs CancelHide, or the old sequence would still switch the
 * panel off.
 */
#include "core/base_panel.h"

#include <algorithm>

#include "core/button_anime.h"
#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "host/channel_obj.h"
#include "host/client_ide_system.h"
#include "host/safe_area.h"

namespace fareway {

namespace {

fw::Tween FadeTo(fw::FadeGroup* group, float alpha, float duration) {
  return fw::To(
      group, [](fw::FadeGroup& g) { return g.Alpha(); }, [](fw::FadeGroup& g, float a) { g.SetAlpha(a); }, alpha,
      duration);
}

fw::FadeGroup* FadeGroupOn(fw::GameObject* go) {
  if (auto* group = go->GetComponent<fw::FadeGroup>()) return group;
  return go->AddComponent<fw::FadeGroup>();
}

}  // namespace

void BasePanel::Awake() {
  fw::GameObject* root = GetGameObject();
  panelCanvasGroup = FadeGroupOn(root);
  if (root->ChildCount() > 0) canvasGroup = FadeGroupOn(root->GetChild(0));

  // The host's answer may find the panel gone, so the handler holds a Ref and checks it instead of
  // capturing this.
  fw::Ref<BasePanel> self(this);
  ClientIdeSystem::Control("onChannelInfo", [self](const ChannelObj& channel) {
    if (BasePanel* panel = self.Get()) panel->ApplySafeSize(channel.safeSize);
  });
}

void BasePanel::ApplySafeSize(int32_t safeSize) {
  fw::RectTransform* frame = formTransForm.Get();
  if (!frame) return;
  const int32_t s = SafeInset(safeSize, *frame, IsPortrait, TypeName());
  if (IsPortrait) {
    hight = s;
    frame->SetOffsetMax({0, static_cast<float>(s)});
    frame->SetOffsetMin({0, 0});
  } else {
    // Landscape insets both sides equally: s = 60 gives offsets of -60 on the right and +60 on the
    // left, so the frame stays centred and loses 120 of width.
    width = s;
    frame->SetOffsetMax({static_cast<float>(-s), 0});
    frame->SetOffsetMin({static_cast<float>(s), 0});
  }
}

void BasePanel::Start() {
  initialized_ = true;
  Init();
  ButtonsAnime();
}

void BasePanel::ShowPanel() { PanelFadeIn(); }

void BasePanel::HidePanel(std::function<void()> cellBack) {
  PanelFadeOut();
  // Read when a hide completes, not when it starts: with two hides running, the first to end
  // already calls the newer callback.
  hideCellBack = std::move(cellBack);
}

void BasePanel::PanelFadeIn() {
  GetGameObject()->SetActive(true);
  if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
  if (auto* group = panelCanvasGroup.Get()) group->SetAlpha(0);
  fw::RectTransform* frame = formTransForm.Get();
  if (frame) {
    frame->SetLocalPosition({0, 0, 0});
    // Three pops at once, then a sequence over them: the last one made is what shows.
    fw::DoScale(frame, 1.5f, 0.2f).SetRealTime();
    fw::DoScale(frame, 0.8f, 0.15f).SetRealTime();
    fw::DoScale(frame, 1.0f, 0.1f).SetRealTime();
  }
  if (auto* group = canvasGroup.Get()) FadeTo(group, 1, 0.3f).SetRealTime();
  if (auto* group = panelCanvasGroup.Get()) FadeTo(group, 1, 0.3f).SetRealTime();
  if (frame) {
    fw::Sequence pop = fw::Sequence::Create();
    pop.Append(fw::DoScale(frame, 1.5f, 0.1f));
    pop.Append(fw::DoScale(frame, 0.8f, 0.12f));
    pop.Append(fw::DoScale(frame, 1.0f, 0.1f));
    pop.SetRealTime();
  }
}

void BasePanel::PanelFadeOut() {
  if (auto* group = canvasGroup.Get()) group->SetAlpha(1);
  // A hide over a hide starts the slide again; the old one would fight it.
  hideMove_.Kill();
  hideScale_.Kill();
  if (fw::RectTransform* frame = formTransForm.Get()) {
    frame->SetLocalPosition({0, 0, 0});
    hideMove_ = fw::DoLocalMoveY(frame, -1100, 0.5f).SetEase(fw::Ease::OutQuint).SetRealTime();
    frame->SetLocalScale({1, 1, 1});
    hideScale_ = fw::DoScale(frame, 0.0f, 0.3f).SetRealTime();
  }
  // Finished sequences are dropped so the list does not grow with every hide; running ones stay
  // within reach of CancelHide.
  std::erase_if(hideSequences_, [](const fw::Sequence& s) { return !s.IsActive(); });
  // The reference points into the vector, so nothing may be added to hideSequences_ while it is in
  // use below.
  fw::Sequence& hideSequence = hideSequences_.emplace_back(fw::Sequence::Create());
  if (auto* group = canvasGroup.Get()) hideSequence.Append(FadeTo(group, 0, 0.5f));
  if (auto* group = panelCanvasGroup.Get()) hideSequence.Join(FadeTo(group, 0, 0.5f));
  // Without fade groups the sequence is empty, so an interval of 0.5 s keeps completion from
  // coming at once. A 0.5 s fade needs no padding.
  if (hideSequence.Duration() < 0.5f) hideSequence.AppendInterval(0.5f - hideSequence.Duration());
  hideSequence.SetTarget(this);
  // The slide and the shrink run on real time either way. This sequence, which deactivates the
  // panel, follows the game clock by default and so waits while that clock is stopped.
  if (hideOnRealTime) hideSequence.SetRealTime();
  fw::Ref<BasePanel> self(this);
  hideSequence.OnComplete([self] {
    BasePanel* panel = self.Get();
    if (!panel) return;
    panel->GetGameObject()->SetActive(false);
    // Calls a copy, because the callback may clear or replace hideCellBack, as CancelHide does,
    // and that would destroy the function while it runs.
    if (auto done = panel->hideCellBack) done();
  });
}

bool BasePanel::IsHiding() const {
  return std::any_of(hideSequences_.begin(), hideSequences_.end(), [](const fw::Sequence& s) { return s.IsActive(); });
}

void BasePanel::CancelHide() {
  // With no hide running nothing is touched, so an entrance in progress is not disturbed.
  if (!IsHiding()) return;
  for (fw::Sequence& hide : hideSequences_) hide.Kill();
  hideSequences_.clear();
  hideMove_.Kill();
  hideScale_.Kill();
  hideCellBack = nullptr;
  if (fw::RectTransform* frame = formTransForm.Get()) {
    frame->SetLocalPosition({0, 0, 0});
    frame->SetLocalScale({1, 1, 1});
  }
  // A panel whose show has no entrance of its own (the hub) would stay half faded.
  if (auto* group = canvasGroup.Get()) group->SetAlpha(1);
  if (auto* group = panelCanvasGroup.Get()) group->SetAlpha(1);
}

void BasePanel::ButtonsAnime() {
  if (buttons.empty() || !OpenButtnAnime) return;
  for (const auto& entry : buttons)
    if (fw::GameObject* button = entry.Get()) button->GetTransform()->SetLocalScale({0, 0, 0});
  for (const auto& entry : buttons) {
    fw::GameObject* button = entry.Get();
    if (!button) continue;
    fw::Ref<fw::GameObject> ref(button);
    fw::DoScale(button->GetTransform(), 1.0f, fadeTime).SetEase(fw::Ease::OutBounce).OnComplete([ref] {
      // ButtonAnime takes the scale it finds in Awake as its resting size, so it is added only
      // once the pop has ended at 1. Added at scale 0, it would shrink the button to nothing on
      // release.
      if (fw::GameObject* b = ref.Get(); b && !b->GetComponent<ButtonAnime>()) b->AddComponent<ButtonAnime>();
    });
  }
}

FW_REGISTER_COMPONENT(BasePanel, fw::Component) {
  t.Field("OpenButtnAnime", &BasePanel::OpenButtnAnime)
      .Field("fadeTime", &BasePanel::fadeTime)
      .Field("rectTransform", &BasePanel::rectTransform)
      .Field("formTransForm", &BasePanel::formTransForm)
      .Field("IsPortrait", &BasePanel::IsPortrait)
      .Field("buttons", &BasePanel::buttons);
}

}  // namespace fareway
