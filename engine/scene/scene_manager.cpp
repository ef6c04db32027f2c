/*
 * Loads scenes by name or build index, with at most one request waiting in pending_. LoadScene and
 * LoadSceneAsync check the name through Lookup and store the request; ProcessPending takes it out,
 * gets the parsed JSON and hands it to Switch. LoadSceneNow goes straight to Switch and leaves
 * pending_ alone. The content is read before Switch destroys anything, so a failed read leaves the
 * active scene in place.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/scene/resources.h"

namespace fw {

namespace {
constexpr std::array<std::string_view, 1> kSceneExtensions{".json"};
}

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {
  const auto file = runtime_.GetResources().Resolve("Scenes/BuildList", kSceneExtensions);
  if (!file) return;  // a runtime without scenes (unit tests)
  auto list = ReadJsonFile(*file, "Scenes/BuildList.json", runtime_.GetLog());
  if (!list) return;
  if (!list->is_object() || !list->contains("scenes") || !(*list)["scenes"].is_array()) {
    runtime_.GetLog().Error("Scenes/BuildList.json: expected {\"scenes\": [names]}");
    return;
  }
  for (const auto& name : (*list)["scenes"]) {
    // A bad entry takes no index: ["A", 5, "B"] gives B index 1.
    if (name.is_string()) {
      buildList_.push_back(name.get<std::string>());
    } else {
      runtime_.GetLog().Error("Scenes/BuildList.json: scenes: every entry must be a scene name");
    }
  }
}

SceneManager::~SceneManager() {
  // The worker calls Read through this object, so it has to finish before the members go away.
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();
}

std::string SceneManager::NameOf(int buildIndex) const {
  return buildIndex >= 0 && buildIndex < SceneCount() ? buildList_[static_cast<size_t>(buildIndex)] : "";
}

int SceneManager::IndexOf(std::string_view name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::optional<Scene> SceneManager::Lookup(std::string_view name) const {
  if (name.empty() || !runtime_.GetResources().Resolve("Scenes/" + std::string(name), kSceneExtensions)) {
    runtime_.GetLog().Error(fmt::format("Scene '{}' not found", name));
    return std::nullopt;
  }
  return Scene{std::string(name), IndexOf(name)};
}

// The log is a parameter so that the worker can collect errors in its own, while main-thread
// callers pass the runtime's.
std::optional<nlohmann::json> SceneManager::Read(const Scene& scene, Log& log) const {
  const std::string path = "Scenes/" + scene.name;
  const auto file = runtime_.GetResources().Resolve(path, kSceneExtensions);
  if (!file) {
    log.Error(fmt::format("Scene '{}' not found", scene.name));
    return std::nullopt;
  }
  return ReadJsonFile(*file, path + ".json", log);
}

std::shared_ptr<AsyncLoad> SceneManager::Request(std::optional<Scene> scene, bool async) {
  if (!scene) return nullptr;
  // Blocks until the earlier worker ends; its result is dropped and the replaced request's
  // AsyncLoad stays not done.
  if (pending_ && pending_->parsed.valid()) pending_->parsed.wait();  // the later request wins
  Pending p;
  p.target = *scene;
  p.op = std::make_shared<AsyncLoad>();
  p.requestFrame = runtime_.GetTime().frameCount;
  if (async) {
    // The worker keeps its error lines; they reach the log on the main thread.
    p.parsed = std::async(std::launch::async, [this, target = *scene] {
      Log log;
      auto sink = std::make_shared<MemoryLogSink>();
      log.AddSink(sink);
      auto content = Read(target, log);
      std::vector<std::string> errors;
      for (auto& line : sink->Lines()) errors.push_back(std::move(line.text));
      return std::make_pair(std::move(content), std::move(errors));
    });
  }
  pending_ = std::move(p);
  return pending_->op;
}

// True means the scene file was found and the request stored; reading its JSON can still fail
// later, in ProcessPending.
bool SceneManager::LoadScene(std::string_view name) { return Request(Lookup(name), false) != nullptr; }

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    runtime_.GetLog().Error(fmt::format("Scene with build index {} not found ({} scenes)", buildIndex, SceneCount()));
    return false;
  }
  return LoadScene(buildList_[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  return Request(Lookup(name), true);
}

std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    runtime_.GetLog().Error(fmt::format("Scene with build index {} not found ({} scenes)", buildIndex, SceneCount()));
    return nullptr;
  }
  return LoadSceneAsync(buildList_[static_cast<size_t>(buildIndex)]);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  auto scene = Lookup(name);
  if (!scene) return false;
  auto content = Read(*scene, runtime_.GetLog());
  if (!content) return false;
  Switch(*scene, *content);
  return true;
}

void SceneManager::ProcessPending() {
  if (!pending_) return;
  const bool async = pending_->parsed.valid();
  if (async) {
    // A request made in frame 10 is held while frameCount is 10. Once it is 11, the get() below
    // waits for the worker if need be, so a slow read lengthens that frame instead of moving the
    // switch to a later one.
    if (runtime_.GetTime().frameCount <= pending_->requestFrame) {
      pending_->op->progress_ = 0.9f;
      return;
    }
  }
  // The slot is emptied before Switch, so a load requested by a sceneLoaded handler stays stored
  // for the next call.
  Pending p = std::move(*pending_);
  pending_.reset();
  std::optional<nlohmann::json> content;
  if (async) {
    auto [parsed, errors] = p.parsed.get();
    for (const auto& e : errors) runtime_.GetLog().Error(e);
    content = std::move(parsed);
  } else {
    content = Read(p.target, runtime_.GetLog());
  }
  if (!content) return;  // the error is logged; the current scene stays
  Switch(p.target, *content);
  // Set after Switch, so sceneLoaded handlers still see IsDone() as false.
  p.op->done_ = true;
}

void SceneManager::Switch(const Scene& scene, const nlohmann::json& content) {
  runtime_.DestroySceneObjects();
  // Set before the objects are built, so ActiveScene() already gives the new scene during
  // InstantiateScene.
  active_ = scene;
  InstantiateScene(content, "Scenes/" + scene.name + ".json");
  sceneLoaded.Emit(active_);
}

}  // namespace fw
