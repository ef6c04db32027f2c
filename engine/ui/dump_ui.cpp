/*
 * Walks a game object and its descendants depth first and builds one JSON object per node.
 * Components are looked up once at the top, and the keys then follow from which of them exist. The
 * JSON type keeps insertion order, so the order of the assignments is the order of the output.
 */
#include "engine/ui/dump_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_3d.h"

namespace fw {
namespace {

nlohmann::ordered_json Pair(Vector2 v) { return {v.x, v.y}; }

}  // namespace

nlohmann::ordered_json DumpUi(const GameObject* root) {
  if (!root) return nullptr;
  const Graphic* graphic = root->GetComponent<Graphic>();
  // Looked up only without a graphic, so alpha and colour come from a single source, the graphic
  // first.
  const Text3D* text3d = graphic ? nullptr : root->GetComponent<Text3D>();
  const Image* image = root->GetComponent<Image>();
  const Text* text = root->GetComponent<Text>();
  const Button* button = root->GetComponent<Button>();
  const Slider* slider = root->GetComponent<Slider>();

  nlohmann::ordered_json node;
  node["active"] = root->ActiveSelf();
  // Group alpha 0.5 on an element with colour alpha 0.5 gives 0.25; a node with neither graphic
  // nor 3D text reports the group alpha alone.
  float alpha = FadeGroup::EffectOn(root).alpha;
  if (graphic) {
    alpha *= graphic->color.a;
  } else if (text3d) {
    alpha *= text3d->color.a;
  }
  node["alpha"] = alpha;
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const auto& child : root->Children()) children.push_back(DumpUi(child.get()));
  node["children"] = std::move(children);
  if (button) node["interactable"] = button->IsInteractable();
  node["name"] = root->Name();
  const Transform* transform = root->GetTransform();
  const Vector3 s = transform->LocalScale();
  node["scale"] = {s.x, s.y, s.z};
  if (text) {
    node["text"] = text->text;
  } else if (const Text3D* t3 = root->GetComponent<Text3D>()) {
    node["text"] = t3->text;
  }
  if (slider) {
    // A slider's value wins over the fill amount of an image on the same object.
    node["value"] = slider->Value();
  } else if (image && image->imageType == ImageType::Filled) {
    node["value"] = image->FillAmount();
  }
  // Can be false while "active" is true, when a parent is switched off.
  node["visible"] = root->ActiveInHierarchy();

  // Plain transforms have no layout rectangle, so these five keys are left out for them.
  if (const auto* rect = dynamic_cast<const RectTransform*>(transform)) {
    node["anchoredPosition"] = Pair(rect->AnchoredPosition());
    node["size"] = Pair(rect->LocalRect().Size());
    node["anchorMin"] = Pair(rect->AnchorMin());
    node["anchorMax"] = Pair(rect->AnchorMax());
    node["pivot"] = Pair(rect->Pivot());
  }
  node["rotation"] = transform->LocalEulerAngles().z;
  if (graphic || text3d) {
    const Color c = graphic ? graphic->color : text3d->color;
    node["color"] = {c.r, c.g, c.b, c.a};
  }
  if (image && image->sprite) node["sprite"] = image->sprite->Name();
  return node;
}

}  // namespace fw
