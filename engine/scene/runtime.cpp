#include "engine/scene/runtime.h"

#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"

namespace fw {

Runtime::Runtime(RuntimeOptions options)
    : World(std::move(options.clock), options.clockStart, options.seed),
      store_(std::move(options.store)),
      systemLanguage_(std::move(options.systemLanguage)) {
  if (!store_) store_ = std::make_unique<Store>();
  resources_ = std::make_unique<Resources>(
      options.assetsDir.empty() ? DefaultAssetsDir() : std::move(options.assetsDir), GetLog(),
      std::move(options.extraAssetsDirs));
  scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
  // Objects first (their OnDestroy may still talk to services), then the scenes,
  // then the services, newest first; the store outlives all of them.
  DestroyAllObjects();
  scenes_.reset();
  DestroyServices();
  resources_.reset();
}

void Runtime::OnDestroyedObjectsGone() {
  if (!scenes_->HasPending()) return;
  scenes_->ProcessPending();
  ProcessDestroyQueue();
}

void Runtime::OnFrameEnd() { input_.EndFrame(); }

}  // namespace fw
