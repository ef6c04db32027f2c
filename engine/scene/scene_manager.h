// Scenes are resources too ("Scenes/MenuScene" is assets/Scenes/MenuScene.json,
// {"objects": [nodes]}). The build list, assets/Scenes/BuildList.json
// ({"scenes": ["FirstScene", "StartScene", ...]}), gives each its build index.
//
// LoadScene switches at the end of the frame; LoadSceneAsync reads the scene on a
// worker thread and switches at the end of the next frame, so a run is the same
// frame for frame whatever the machine's speed. Switching destroys every root
// object that is not kept across loads, builds the new scene's objects, then emits
// sceneLoaded; the new objects' Start runs at the beginning of the next frame.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/signal.h"

namespace fw {

class Runtime;

struct Scene {
  std::string name;
  int buildIndex = -1;  // -1: not in the build list
  bool IsValid() const { return !name.empty(); }
};

class AsyncLoad {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : progress_; }

 private:
  friend class SceneManager;
  bool done_ = false;
  float progress_ = 0;
};

class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime);
  ~SceneManager();

  int SceneCount() const { return static_cast<int>(buildList_.size()); }
  std::string NameOf(int buildIndex) const;  // "" when out of range
  int IndexOf(std::string_view name) const;  // -1 when not in the build list
  const Scene& ActiveScene() const { return active_; }

  // False (with an error line) when there is no such scene.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);

  // Switches now (start-up, before the first frame).
  bool LoadSceneNow(std::string_view name);

  Signal<const Scene&> sceneLoaded;

  // Called by the runtime at the end of each frame.
  void ProcessPending();
  bool HasPending() const { return pending_.has_value(); }

 private:
  struct Pending {
    Scene target;
    std::shared_ptr<AsyncLoad> op;
    std::future<std::pair<std::optional<nlohmann::json>, std::vector<std::string>>> parsed;  // async: content, errors
    int64_t requestFrame = 0;
  };
  std::optional<Scene> Lookup(std::string_view name) const;
  std::optional<nlohmann::json> Read(const Scene& scene, Log& log) const;
  void Switch(const Scene& scene, const nlohmann::json& content);
  std::shared_ptr<AsyncLoad> Request(std::optional<Scene> scene, bool async);

  Runtime& runtime_;
  std::vector<std::string> buildList_;
  Scene active_;
  std::optional<Pending> pending_;
};

}  // namespace fw
