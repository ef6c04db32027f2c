// Resources by path, as the game names them: "UI/MainPanel", "Sounds/Button",
// "Textures/Coin". A path has no extension; each resource type says which file
// extensions it reads. Loaded resources are cached and shared.
//
// A type becomes loadable by specialising ResourceTraits:
//   template <> struct ResourceTraits<Sprite> {
//     static constexpr std::array<std::string_view, 2> extensions{".png", ".jpg"};
//     static std::shared_ptr<Sprite> Load(const std::filesystem::path& file, std::string_view path, Log& log);
//   };
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/log.h"

namespace fw {

template <class T>
struct ResourceTraits;

class Resources {
 public:
  // Paths are looked up under root, then under each extra folder in turn (tests add
  // resources of their own this way).
  Resources(std::filesystem::path root, Log& log, std::vector<std::filesystem::path> extra = {});

  const std::filesystem::path& Root() const { return root_; }
  // Every folder looked in, in order: root first.
  std::vector<std::filesystem::path> Folders() const;
  // Looks in folder too, after every folder already there (content bundles): what
  // the game ships always wins over a file of the same path.
  void AddFolder(std::filesystem::path folder) { extra_.push_back(std::move(folder)); }

  // The file for path with one of the extensions, or nothing. Paths that climb out
  // of the resource folder ("..", absolute) are refused.
  std::optional<std::filesystem::path> Resolve(std::string_view path,
                                               std::span<const std::string_view> extensions) const;

  // The resource, or null with an error line when it is missing or unreadable.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path);

  void ClearCache() { cache_.clear(); }

 private:
  std::filesystem::path root_;
  std::vector<std::filesystem::path> extra_;
  Log& log_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

// Loads through the current runtime's resources.
template <class T>
std::shared_ptr<const T> LoadResource(std::string_view path);

std::filesystem::path DefaultAssetsDir();

// ---------------------------------------------------------------------------------

template <class T>
std::shared_ptr<const T> Resources::Load(std::string_view path) {
  const auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
  const auto file = Resolve(path, ResourceTraits<T>::extensions);
  if (!file) {
    log_.Error("Resource not found: " + std::string(path));
    return nullptr;
  }
  std::shared_ptr<const T> loaded = ResourceTraits<T>::Load(*file, path, log_);
  if (loaded) cache_[key] = loaded;
  return loaded;
}

Resources& CurrentResources();

template <class T>
std::shared_ptr<const T> LoadResource(std::string_view path) {
  return CurrentResources().Load<T>(path);
}

}  // namespace fw
