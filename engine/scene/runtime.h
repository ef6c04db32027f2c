// The Runtime owns everything of one running game: the world (objects, time, the
// log, random numbers, timed work, services) and what the world does not know of —
// the store, input, resources and scenes. Static accessors of the game read from
// the current runtime; every test builds a fresh one, so nothing leaks from one
// test to the next. The frame is the world's (engine/core/world.h); the runtime
// switches a requested scene after the destroyed objects are gone and ends the
// input frame last.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/store/store.h"

namespace fw {

class Resources;
class SceneManager;

struct RuntimeOptions {
  std::filesystem::path assetsDir;  // empty: $FAREWAY_ASSETS, else the source tree's assets/
  std::vector<std::filesystem::path> extraAssetsDirs;  // looked in after assetsDir
  std::unique_ptr<Store> store;     // null: a store in memory
  std::unique_ptr<Clock> clock;     // null: simulated, from clockStart
  LocalDateTime clockStart = MakeDateTime(2026, 1, 1, 9, 0, 0);
  uint64_t seed = 1;
  std::string systemLanguage = "en-US";  // the device's language tag
};

class Runtime final : public World {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime() override;

  // The current world is always a runtime: World's constructor is reachable only from here.
  static Runtime& Current() { return static_cast<Runtime&>(World::Current()); }
  static Runtime* CurrentOrNull() { return static_cast<Runtime*>(World::CurrentOrNull()); }

  Input& GetInput() { return input_; }
  Store& GetStore() { return *store_; }
  Resources& GetResources() { return *resources_; }
  SceneManager& Scenes() { return *scenes_; }
  const std::string& SystemLanguage() const { return systemLanguage_; }

  // The service of type S, created on first use.
  template <class S>
  S& Get();
  template <class S>
  S* Find() const {
    return static_cast<S*>(FindService(std::type_index(typeid(S))));
  }

 private:
  void OnDestroyedObjectsGone() override;
  void OnFrameEnd() override;

  Input input_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::string systemLanguage_;
};

// The current runtime's input.
inline Input& GetInput() { return Runtime::Current().GetInput(); }

template <class S>
S& Runtime::Get() {
  if (S* s = Find<S>()) return *s;
  auto service = std::make_unique<S>(*this);
  S* raw = service.get();
  AddService(std::type_index(typeid(S)), std::move(service));
  return *raw;
}

}  // namespace fw
