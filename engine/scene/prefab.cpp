/*
 * Turns JSON prefabs and scenes into live objects. PrefabBuilder walks the nodes recursively,
 * expanding nested prefabs and applying the outer node's values over them, and queues object
 * references by path as fields are read. Once the whole tree or scene exists, Resolve looks those
 * paths up, then the objects are placed and finally woken. A bad node is logged and dropped with
 * its subtree, while its siblings are still built.
 */
#include "engine/scene/prefab.h"

#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/json_parse.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"

namespace fw {

// Errors carry displayName instead of the file's location on disk; JSON comments are accepted.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string_view displayName,
                                           Log& log) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.Error(fmt::format("{}: cannot be read", displayName));
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), displayName, log, JsonComments::Allowed);
}

std::shared_ptr<Prefab> ResourceTraits<Prefab>::Load(const std::filesystem::path& file, std::string_view path,
                                                     Log& log) {
  // The resource path has no extension, so "ui/button" is reported as "ui/button.json".
  const std::string name = std::string(path) + ".json";
  auto json = ReadJsonFile(file, name, log);
  if (!json) return nullptr;
  if (!json->is_object()) {
    log.Error(fmt::format("{}: the prefab root must be an object node", name));
    return nullptr;
  }
  return std::make_shared<Prefab>(std::string(path), std::move(*json));
}

// Builds object trees from nodes. Objects are built detached and flagged as
// building (no lifecycle hooks), references are resolved once every object exists,
// and only then are the objects placed and woken.
class PrefabBuilder final : public FieldContext {
 public:
  explicit PrefabBuilder(std::string file, std::string prefabPath = "") : file_(std::move(file)) {
    // Starting the list with the prefab's own path catches a prefab that directly includes itself.
    // A scene has no such path and starts with an empty list.
    if (!prefabPath.empty()) nesting_.push_back(std::move(prefabPath));
  }

  const std::string& File() const override { return file_; }
  void ResolveLater(std::string path, std::function<FieldError(GameObject*)> apply) override {
    // base_, file_ and where_ are stored by value because the builder will have moved on to other
    // nodes and files by the time Resolve runs.
    pending_.push_back({std::move(path), std::move(apply), base_, file_, where_});
  }

  // The node and its children, or null when the node has to be skipped.
  std::unique_ptr<GameObject> Build(const nlohmann::json& node, const std::string& where, bool isPrefabRoot);
  void Resolve(const std::vector<GameObject*>& sceneRoots);

  static void Place(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject::PlaceBuilt(std::move(object), parent);
  }
  static void Wake(GameObject* root) { root->WakeBuilt(); }  // Awake and OnEnable, if active

 private:
  struct Pending {
    std::string path;
    std::function<FieldError(GameObject*)> apply;
    GameObject* base;  // null: the path starts with a scene root's name
    std::string file;
    std::string where;
  };
  bool ApplyNodeValues(GameObject& go, const nlohmann::json& node, const std::string& where, bool overrides);
  bool ApplyComponents(GameObject& go, const nlohmann::json& list, const std::string& where, bool overrides);
  bool BuildChildren(GameObject& go, const nlohmann::json& node, const std::string& where);
  // Returns nothing, so callers write "return Error(...), false" to log and fail in one statement.
  void Error(const std::string& where, const std::string& message) const {
    LogError(fmt::format("{}: {}: {}", file_, where, message));
  }

  std::string file_;
  std::vector<Pending> pending_;
  GameObject* base_ = nullptr;
  std::string where_;
  std::vector<std::string> nesting_;  // prefab files being expanded, against cycles
};

namespace {
// Any other key fails the node, so a misspelt one is reported instead of ignored. "//" is allowed
// so that a node can carry a note.
const std::set<std::string, std::less<>> kNodeKeys = {"name", "active", "tag", "components", "children", "prefab", "//"};

std::string NodeName(const nlohmann::json& node, std::string_view fallback) {
  if (node.is_object() && node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
  return std::string(fallback);
}
}  // namespace

// Null means the node was rejected and the error logged. where is the path of node names used in
// messages; isPrefabRoot makes a plain node the base from which its file's reference paths are
// looked up.
std::unique_ptr<GameObject> PrefabBuilder::Build(const nlohmann::json& node, const std::string& where,
                                                  bool isPrefabRoot) {
  if (!node.is_object()) {
    Error(where, "expected an object node");
    return nullptr;
  }
  for (const auto& [key, value] : node.items()) {
    if (!kNodeKeys.count(key)) {
      Error(where, fmt::format("unknown key '{}'", key));
      return nullptr;
    }
  }
  // Remembers how many references were queued before this node. If 3 were waiting and the subtree
  // adds 2 before failing, cutting back to 3 drops just those 2.
  const size_t mark = pending_.size();
  std::unique_ptr<GameObject> go;

  if (node.contains("prefab")) {
    if (!node["prefab"].is_string()) {
      Error(where, "prefab: expected a resource path");
      return nullptr;
    }
    const std::string path = node["prefab"].get<std::string>();
    // With A including B and B including A, the list holds A and B when A comes up again, and the
    // build stops. Using one prefab twice side by side is fine, since each path is popped after
    // its expansion.
    if (std::find(nesting_.begin(), nesting_.end(), path) != nesting_.end()) {
      Error(where, fmt::format("prefab '{}' contains itself", path));
      return nullptr;
    }
    auto nested = LoadResource<Prefab>(path);
    if (!nested) {
      Error(where, fmt::format("prefab '{}' cannot be loaded", path));
      return nullptr;
    }
    // Paths inside the nested prefab are its own; errors there name its file.
    const std::string savedFile = std::exchange(file_, nested->File());
    GameObject* savedBase = base_;
    nesting_.push_back(path);
    go = Build(nested->Root(), NodeName(nested->Root(), path), true);
    nesting_.pop_back();
    // Restored before anything else is reported or applied, so errors in the outer node name the
    // outer file and its overrides do not use the nested prefab's base.
    file_ = savedFile;
    base_ = savedBase;
    if (!go) {
      Error(where, fmt::format("prefab '{}' could not be built", path));
      return nullptr;
    }
    // The outer node's name, active flag, tag and components go over what the prefab built, and
    // its children are added after the prefab's own. On failure the cut back to mark also drops
    // references queued inside the nested prefab.
    if (!ApplyNodeValues(*go, node, where, true) || !BuildChildren(*go, node, where)) {
      pending_.resize(mark);
      return nullptr;
    }
    return go;
  }

  go.reset(new GameObject(NodeName(node, "GameObject")));
  go->building_ = true;
  // Set before components and children are read, because references queued there capture base_ at
  // that moment.
  if (isPrefabRoot) base_ = go.get();
  if (!ApplyNodeValues(*go, node, where, false) || !BuildChildren(*go, node, where)) {
    pending_.resize(mark);  // those references pointed into objects that are gone now
    return nullptr;
  }
  return go;
}

// Keys that are absent leave the object as it is, which is what lets a nested prefab keep its own
// name or tag. A failure can leave earlier values applied, so both callers discard the object when
// this returns false.
bool PrefabBuilder::ApplyNodeValues(GameObject& go, const nlohmann::json& node, const std::string& where,
                                    bool overrides) {
  if (node.contains("name")) {
    if (!node["name"].is_string()) return Error(where, "name: expected a string"), false;
    go.name_ = node["name"].get<std::string>();
  }
  if (node.contains("active")) {
    if (!node["active"].is_boolean()) return Error(where, "active: expected true or false"), false;
    go.activeSelf_ = node["active"].get<bool>();
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) return Error(where, "tag: expected a string"), false;
    go.tag_ = node["tag"].get<std::string>();
  }
  if (node.contains("components")) return ApplyComponents(go, node["components"], where, overrides);
  return true;
}

// With overrides set, an entry edits the first component of exactly its type and adds one only if
// none exists, so two entries of one type both land on the same component. Without it, each
// non-transform entry adds a new component.
bool PrefabBuilder::ApplyComponents(GameObject& go, const nlohmann::json& list, const std::string& where,
                                    bool overrides) {
  if (!list.is_array()) return Error(where, "components: expected a list"), false;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      return Error(where, fmt::format("components[{}]: expected an object with a \"type\"", i)), false;
    const std::string typeName = entry["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (!type) return Error(where, fmt::format("components[{}]: unknown component type '{}'", i, typeName)), false;

    Component* target = nullptr;
    if (type->IsTransform()) {
      const TypeInfo* current = go.GetTransform()->GetTypeInfo();
      // An object has a single transform, so an entry edits or replaces it. It is kept when it
      // already is, or derives from, the named type: a "Transform" entry on an object with a
      // derived transform just sets fields on that one.
      if (!current || !current->IsA(*type)) {
        if (type->IsAbstract()) return Error(where, fmt::format("components[{}]: '{}' is abstract", i, typeName)), false;
        auto created = type->Create();
        go.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(created.release())));
      }
      target = go.GetTransform();
    } else {
      if (overrides) {
        for (const auto& c : go.Components()) {
          if (c->GetTypeInfo() == type) {
            target = c.get();
            break;
          }
        }
      }
      if (!target) {
        if (type->IsAbstract()) return Error(where, fmt::format("components[{}]: '{}' is abstract", i, typeName)), false;
        target = go.AddComponent(type->Create());
      }
    }

    // nlohmann::json keeps object keys sorted, so fields are read in alphabetical order, not in
    // the order written in the file.
    for (const auto& [key, value] : entry.items()) {
      if (key == "type" || key == "//") continue;
      const FieldInfo* field = type->FindField(key);
      if (!field) return Error(where, fmt::format("{}.{}: unknown field", typeName, key)), false;
      // Has to be set before the read, since a reference field queued by it takes where_ along for
      // errors found later in Resolve.
      where_ = fmt::format("{}: {}.{}", where, typeName, key);
      if (auto e = field->read(*target, value, *this)) {
        return Error(where, fmt::format("{}.{}: {}", typeName, key, *e)), false;
      }
    }
  }
  return true;
}

bool PrefabBuilder::BuildChildren(GameObject& go, const nlohmann::json& node, const std::string& where) {
  if (!node.contains("children")) return true;
  const auto& children = node["children"];
  if (!children.is_array()) return Error(where, "children: expected a list"), false;
  for (size_t i = 0; i < children.size(); ++i) {
    // An unnamed third child of "Root" is reported as "Root/children[2]".
    const std::string childWhere = where + "/" + NodeName(children[i], fmt::format("children[{}]", i));
    auto child = Build(children[i], childWhere, false);
    if (!child) continue;  // skipped with its error; its siblings are built
    child->LinkParent(&go);
    go.children_.push_back(std::move(child));
  }
  return true;
}

// Needs every object to exist already. References are applied in the order they were queued, and
// one that fails is logged without affecting the objects or the remaining references.
void PrefabBuilder::Resolve(const std::vector<GameObject*>& sceneRoots) {
  for (auto& p : pending_) {
    if (p.path.empty()) continue;  // unset
    GameObject* target = nullptr;
    if (p.base) {
      target = p.path == "." ? p.base : p.base->Find(p.path);
    } else {
      // "Canvas/Panel/Title" splits into the root name "Canvas" and the path "Panel/Title" below
      // it; without a slash the root itself is the target. When several roots share the name, each
      // is tried until one contains the path.
      const size_t slash = p.path.find('/');
      const std::string_view rootName = std::string_view(p.path).substr(0, slash);
      for (GameObject* root : sceneRoots) {
        if (root->Name() != rootName) continue;
        target = slash == std::string::npos ? root : root->Find(std::string_view(p.path).substr(slash + 1));
        if (target) break;
      }
    }
    if (!target) {
      LogError(fmt::format("{}: {}: no object at path '{}'", p.file, p.where, p.path));
      continue;
    }
    if (auto e = p.apply(target)) LogError(fmt::format("{}: {}: {}", p.file, p.where, *e));
  }
  pending_.clear();
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
  PrefabBuilder builder(prefab.File(), prefab.Path());
  auto root = builder.Build(prefab.Root(), NodeName(prefab.Root(), "root"), true);
  if (!root) return nullptr;
  // No scene roots are passed: a prefab instance is resolved on its own, before it has a parent.
  builder.Resolve({});
  GameObject* raw = root.get();
  PrefabBuilder::Place(std::move(root), parent);
  PrefabBuilder::Wake(raw);
  return raw;
}

GameObject* Instantiate(std::string_view prefabPath, GameObject* parent) {
  auto prefab = LoadResource<Prefab>(prefabPath);
  return prefab ? Instantiate(*prefab, parent) : nullptr;
}

// Nodes that fail are left out, so the result can be shorter than the "objects" list. It is empty
// when the scene's layout is wrong.
std::vector<GameObject*> InstantiateScene(const nlohmann::json& scene, const std::string& file) {
  std::vector<GameObject*> roots;
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    LogError(fmt::format("{}: a scene is {{\"objects\": [nodes]}}", file));
    return roots;
  }
  PrefabBuilder builder(file);
  std::vector<std::unique_ptr<GameObject>> built;
  const auto& objects = scene["objects"];
  for (size_t i = 0; i < objects.size(); ++i) {
    // Passing false leaves base_ null, so references written in the scene itself start with a
    // root's name.
    auto root = builder.Build(objects[i], NodeName(objects[i], fmt::format("objects[{}]", i)), false);
    if (root) {
      roots.push_back(root.get());
      built.push_back(std::move(root));
    }
  }
  // Runs after every root is built, so a reference may point to a root listed later. Placing all
  // roots before waking any means the first Awake already finds the others in the scene.
  builder.Resolve(roots);
  for (auto& root : built) PrefabBuilder::Place(std::move(root), nullptr);
  // Wake in scene order; a root destroyed by an earlier one's Awake still wakes (it
  // goes at the end of the frame, as any destroyed object does).
  for (GameObject* root : roots) PrefabBuilder::Wake(root);
  return roots;
}

}  // namespace fw
