// Prefabs: object trees stored as JSON resources ("UI/MainPanel" is
// assets/UI/MainPanel.json). A node:
//
//   { "name": "CoinsBtn", "active": true, "tag": "Untagged",
//     "components": [ { "type": "RectTransform", "anchorMin": [0, 1], ... },
//                     { "type": "Button", "interactable": true } ],
//     "children": [ ... ] }
//
// or an instance of another prefab, whose components may be given new values:
//
//   { "prefab": "UI/Btn/FDBtn", "name": "Bag3", "components": [ { "type": "Image", "color": "#ff0" } ] }
//
// Fields that refer to objects hold paths from the prefab root ("Frame/CoinsBtn";
// "." is the root). A node with an unknown component type or field, or a value of the
// wrong kind, is skipped with an error naming the file and the field; the rest of
// the prefab is built.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/resources.h"

namespace fw {

class GameObject;

class Prefab {
 public:
  Prefab(std::string path, nlohmann::json root) : path_(std::move(path)), file_(path_ + ".json"), root_(std::move(root)) {}
  const std::string& Path() const { return path_; }  // the resource path, "UI/MainPanel"
  const std::string& File() const { return file_; }  // relative to the resource folder
  const nlohmann::json& Root() const { return root_; }

 private:
  std::string path_;
  std::string file_;
  nlohmann::json root_;
};

template <>
struct ResourceTraits<Prefab> {
  static constexpr std::array<std::string_view, 1> extensions{".json"};
  static std::shared_ptr<Prefab> Load(const std::filesystem::path& file, std::string_view path, Log& log);
};

// Builds the prefab under parent (local values kept as the prefab has them) or at
// the scene root; its objects wake up (Awake, OnEnable) before this returns.
// Null when the root node itself had to be skipped.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(std::string_view prefabPath, GameObject* parent = nullptr);

// Builds a scene's root objects from {"objects": [nodes]}; paths in their fields
// start with a root object's name.
std::vector<GameObject*> InstantiateScene(const nlohmann::json& scene, const std::string& file);

// Reads a JSON file that may hold // comments; nullopt with an error line otherwise.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string_view displayName, Log& log);

}  // namespace fw
