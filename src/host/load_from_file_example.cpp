/*
 * Start registers for the host's answer, OnPaths takes the first non-empty one, and LoadScene then
 * waits for the cache and loads the locations strictly one after another. Only a run without an
 * error reaches StartGame. Waiting code and callbacks exchange results through shared pointers, so
 * neither side depends on the other still being alive. Callbacks that need the loader hold a Ref
 * and test it first.
 */
#include "host/load_from_file_example.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/bundle/bundles.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "host/client_ide_system.h"

namespace fareway {


// Frames until the bundle cache is ready; false (after one "加载失败") when it is
// not within the wait.
fw::Coroutine LoadFromFileExample::WaitForCache(std::shared_ptr<bool> ready) {
  fw::Runtime& rt = fw::Runtime::Current();
  fw::Bundles& bundles = rt.Get<fw::Bundles>();
  // The deadline is fixed once, before the loop: a wait begun at 5 s ends at the first frame at or
  // past 15 s.
  const double giveUp = rt.GetTime().unscaledTime + kCacheWaitSeconds;
  bool told = false;
  while (!bundles.CacheReady()) {
    if (!told) fw::LogInfo("加载失败");
    told = true;
    // The cache is tested before the deadline, so one that becomes ready in the last frame still
    // counts. Leaving here keeps *ready false, which is how the caller learns of the timeout.
    if (rt.GetTime().unscaledTime >= giveUp) co_return;
    co_await fw::NextFrame();
  }
  *ready = true;
}

std::shared_ptr<LoadFromFileExample::Answer> LoadFromFileExample::Fetch(const std::string& location) {
  auto answer = std::make_shared<Answer>();
  // The callback owns a share of the answer, so it may run after the waiting coroutine is gone, or
  // even before Load returns.
  fw::Runtime::Current().Get<fw::Bundles>().Load(location, kBundleVersion, fw::Ref<LoadFromFileExample>(this),
                                                  [answer](const std::string& error) {
                                                    answer->done = true;
                                                    answer->error = error;
                                                  });
  return answer;
}

void LoadFromFileExample::Start() {
  fw::LogInfo("加载AB包");
  fw::Ref<LoadFromFileExample> self(this);
  ClientIdeSystem::Control("onAbPath", [self](const std::vector<std::string>& paths) {
    if (LoadFromFileExample* loader = self.Get()) loader->OnPaths(paths);
  });
}

void LoadFromFileExample::OnPaths(const std::vector<std::string>& paths) {
  // An empty list does not set loading_, so a later answer can still start the sequence. Once set
  // it stays set, even when the sequence fails.
  if (paths.empty() || loading_) return;
  loading_ = true;
  PathArr = paths;
  fw::Ref<LoadFromFileExample> self(this);
  StartCoroutine(LoadScene([self] {
    if (LoadFromFileExample* loader = self.Get()) loader->StartGame();
  }));
}

fw::Coroutine LoadFromFileExample::LoadScene(std::function<void()> onDownloadComplete) {
  auto ready = std::make_shared<bool>(false);
  co_await WaitForCache(ready);
  if (!*ready) {
    fw::LogError("AB包加载失败: the bundle cache folder never became ready");
    co_return;
  }
  // A copy, because PathArr is public and could change while the coroutine is suspended; count and
  // the indices must keep matching the list.
  const std::vector<std::string> paths = PathArr;
  const int count = static_cast<int>(paths.size());
  for (int i = 0; i < count; ++i) {
    // The bar's step is started, not awaited, so it runs beside the load. It comes before the
    // empty test, so a blank location moves the bar too.
    StartCoroutine(ImageUpdate(i + 1, count));
    if (paths[static_cast<size_t>(i)].empty()) continue;
    const std::shared_ptr<Answer> answer = Fetch(paths[static_cast<size_t>(i)]);
    // Held as std::function: a lambda's own type kept in the coroutine's frame has no linkage.
    const std::function<bool()> arrived = [answer] { return answer->done; };
    co_await fw::WaitUntil(arrived);
    if (!answer->error.empty()) {
      fw::LogError(answer->error);
      co_return;
    }
  }
  if (onDownloadComplete) onDownloadComplete();
}

void LoadFromFileExample::StartGame() {
  fw::LogInfo("AB包加载完成");
  fw::Runtime::Current().Scenes().LoadScene(sceneName);
}

fw::Coroutine LoadFromFileExample::ImageUpdate(int num, int max) {
  // num / max in the loop is an integer division. For 1 of 3 it is 0, so the loop runs once and
  // sets the bar to 0.05; for 3 of 3 it is 1, so value climbs in steps of 0.05 until it passes 1,
  // with the fill capped at 1.
  float value = 0;
  fw::LogInfo(fmt::format("{} {} {:g}", num, max, static_cast<double>(num) / max));
  // Every bundle but the last moves the bar one step; the last one fills it.
  while (value <= static_cast<float>(num / max)) {
    co_await fw::WaitSeconds(0.01f);
    value += 0.05f;
    if (fw::Image* bar = LodingImage.Get()) bar->SetFillAmount(std::min(value, 1.0f));
  }
}

FW_REGISTER_COMPONENT(LoadFromFileExample, fw::Component) {
  t.Field("PathArr", &LoadFromFileExample::PathArr)
      .Field("sceneName", &LoadFromFileExample::sceneName)
      .Field("LodingImage", &LoadFromFileExample::LodingImage)
      .Method("StartGame", &LoadFromFileExample::StartGame);
}

}  // namespace fareway
