// The UI system's per-frame work on a screen as busy as the game's: six stacked
// panels of 40 labelled buttons each. The live pointer costs one hit test and one
// layout pass per frame; the runner's taps and dumps one hit test or walk each.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dump_ui.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

// Anchors on opposite corners plus a zero size delta make the rect match its parent's, so panels,
// frames and labels need no sizes of their own.
fw::RectTransform* Stretch(fw::GameObject* go) {
  auto* rt = go->AddComponent<fw::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  return rt;
}

// Returns the top panel.
fw::GameObject* BuildScreen() {
  fw::GameObject* canvas = fw::GameObject::Create("Canvas");
  canvas->AddComponent<fw::Canvas>();
  canvas->AddComponent<fw::CanvasScaler>();
  fw::GameObject* top = nullptr;
  // Each panel holds 82 objects: itself, its frame, 40 buttons and 40 labels. With the canvas that
  // makes 493 in all, and the six panels cover the same area.
  for (int p = 0; p < 6; ++p) {
    fw::GameObject* panel = fw::GameObject::Create("Panel" + std::to_string(p), canvas);
    Stretch(panel);
    panel->AddComponent<fw::Image>();
    fw::GameObject* frame = fw::GameObject::Create("Frame", panel);
    Stretch(frame);
    for (int b = 0; b < 40; ++b) {
      fw::GameObject* button = fw::GameObject::Create("Btn" + std::to_string(b), frame);
      auto* rt = button->AddComponent<fw::RectTransform>();
      rt->SetSizeDelta({120, 60});
      // Eight columns by five rows. Button 12 is column 4, row 1, so it lands at (0, -160). The
      // steps of 140 and 120 exceed the 120 by 60 size, which keeps buttons of one panel from
      // overlapping.
      rt->SetAnchoredPosition({-560.0f + 140.0f * static_cast<float>(b % 8), -280.0f + 120.0f * static_cast<float>(b / 8)});
      button->AddComponent<fw::Image>();
      button->AddComponent<fw::Button>();
      fw::GameObject* label = fw::GameObject::Create("Label", button);
      Stretch(label);
      label->AddComponent<fw::Text>()->text = "Level " + std::to_string(b + 1);
    }
    top = panel;
  }
  return top;
}

// The Runtime is created before the screen and outlives the loop; neither BuildScreen nor GetUi is
// handed one.
void BM_HitTest(benchmark::State& state) {
  fw::Runtime runtime;
  BuildScreen();
  fw::UiSystem& ui = fw::GetUi();
  for (auto _ : state) benchmark::DoNotOptimize(ui.HitAt({640, 360}));
}
BENCHMARK(BM_HitTest);

void BM_Layout(benchmark::State& state) {
  fw::Runtime runtime;
  BuildScreen();
  fw::UiSystem& ui = fw::GetUi();
  for (auto _ : state) ui.Layout();
}
BENCHMARK(BM_Layout);

void BM_AutomationClick(benchmark::State& state) {
  fw::Runtime runtime;
  fw::GameObject* top = BuildScreen();
  // The path is relative to the top panel, whose button names repeat in the other five. Looking it
  // up before the loop keeps the search out of the timing.
  fw::GameObject* button = top->Find("Frame/Btn12");
  fw::UiSystem& ui = fw::GetUi();
  for (auto _ : state) benchmark::DoNotOptimize(ui.Click(button));
}
BENCHMARK(BM_AutomationClick);

void BM_DumpPanel(benchmark::State& state) {
  fw::Runtime runtime;
  fw::GameObject* top = BuildScreen();
  // Only the top panel's subtree is dumped, not the whole canvas.
  for (auto _ : state) benchmark::DoNotOptimize(fw::DumpUi(top));
}
BENCHMARK(BM_DumpPanel);

}  // namespace
