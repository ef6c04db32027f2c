// Runs the front end's drawing at the very end of every frame, whoever steps the
// runtime: the window's own loop or the scenario runner playing a script. Added
// last in the frame's order, so the picture shows the frame's final state.
#pragma once

#include <functional>
#include <limits>

#include "engine/core/service.h"

namespace fw {

class Runtime;

class FrameHook final : public Service {
 public:
  explicit FrameHook(Runtime&) {}
  int Order() const override { return std::numeric_limits<int>::max(); }
  void EndFrame() override {
    if (afterFrame) afterFrame();
  }

  std::function<void()> afterFrame;
};

}  // namespace fw
