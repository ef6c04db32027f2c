// The content-bundle loader: asks the host for the bundle locations ("onAbPath"),
// loads each in turn while a bar fills, then opens `sceneName`, which the bundles
// bring. One sequence per loader: a second answer of the host changes nothing, and
// the bundles service loads each location once however many loaders ask.
//
// A location that fails stops the sequence with its error in the log; the game
// stays where it is. When the bundle cache never becomes ready the loader says so
// once ("加载失败") and gives up after kCacheWaitSeconds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace fw {
class Image;
}

namespace fareway {

class LoadFromFileExample : public fw::Component {
 public:
  std::vector<std::string> PathArr;  // the locations received
  std::string sceneName;             // opened once every bundle is in
  fw::Ref<fw::Image> LodingImage;    // a filled image: the bar

  static constexpr uint32_t kBundleVersion = 1;
  static constexpr double kCacheWaitSeconds = 10;

  void StartGame();
  fw::Coroutine LoadScene(std::function<void()> onDownloadComplete);
  fw::Coroutine ImageUpdate(int num, int max);

  bool Loading() const { return loading_; }

 protected:
  void Start() override;

 private:
  struct Answer {
    bool done = false;
    std::string error;
  };
  void OnPaths(const std::vector<std::string>& paths);
  std::shared_ptr<Answer> Fetch(const std::string& location);
  static fw::Coroutine WaitForCache(std::shared_ptr<bool> ready);
  bool loading_ = false;
};

}  // namespace fareway
