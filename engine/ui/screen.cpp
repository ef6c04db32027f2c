/*
 * Keeps the UI's window size as a service of the current runtime, and answers with the default
 * size when there is none.
 */
#include "engine/ui/screen.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/core/service.h"

namespace fw {

namespace {
// The size belongs to the running game, so each test starts from the default.
struct ScreenState final : Service {
  explicit ScreenState(Runtime&) {}
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

ScreenState* State() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? &rt->Get<ScreenState>() : nullptr;
}
}  // namespace

int Screen::Width() {
  const ScreenState* s = State();
  return s ? s->width : kDefaultWidth;
}

int Screen::Height() {
  const ScreenState* s = State();
  return s ? s->height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  // One negative side refuses the whole call, so width and height stay a matching pair.
  if (width < 0 || height < 0) {
    LogError(fmt::format("Screen: refused a negative size {}x{}", width, height));
    return;
  }
  // With no current runtime there is nowhere to keep the size, so the call changes nothing.
  if (ScreenState* s = State()) {
    s->width = width;
    s->height = height;
  }
}

}  // namespace fw
