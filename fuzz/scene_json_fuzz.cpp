// Scene and prefab JSON as the game reads it from its resources: the text through the
// JSON door, then the builder and every component's field readers. The first byte
// chooses the form: even, a scene ({"objects": [nodes]}); odd, a prefab root node.
// The seeds are the game's own prefabs and scenes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/json_parse.h"
#include "engine/scene/prefab.h"
#include "engine/scene/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fw::Runtime* runtime = new fw::Runtime();  // the game's resources, for nested prefabs
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto json = fw::ParseJson(text, "fuzz.json", fw::JsonComments::Allowed);
  if (!json) return 0;
  if (data[0] % 2 == 0) {
    for (fw::GameObject* root : fw::InstantiateScene(*json, "Scenes/Fuzz.json")) fw::Destroy(root);
  } else if (json->is_object()) {
    const fw::Prefab prefab("UI/Fuzz", std::move(*json));
    if (fw::GameObject* root = fw::Instantiate(prefab)) fw::Destroy(root);
  }
  runtime->Step(1.0 / 60);  // what was destroyed goes; what was started runs a frame
  return 0;
}
