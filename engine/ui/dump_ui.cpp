#include "engine/ui/dump_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_3d.h"

namespace fw {

nlohmann::json DumpUi(const GameObject* root) {
  if (!root) return nullptr;
  nlohmann::json node;
  node["name"] = root->Name();
  node["active"] = root->ActiveSelf();
  node["visible"] = root->ActiveInHierarchy();

  float alpha = FadeGroup::EffectOn(root).alpha;
  if (const Graphic* g = root->GetComponent<Graphic>()) {
    alpha *= g->color.a;
  } else if (const Text3D* t = root->GetComponent<Text3D>()) {
    alpha *= t->color.a;
  }
  node["alpha"] = alpha;
  const Vector3 s = root->GetTransform()->LocalScale();
  node["scale"] = {s.x, s.y, s.z};

  if (const Text* t = root->GetComponent<Text>()) {
    node["text"] = t->text;
  } else if (const Text3D* t3 = root->GetComponent<Text3D>()) {
    node["text"] = t3->text;
  }
  if (const Button* b = root->GetComponent<Button>()) node["interactable"] = b->IsInteractable();
  if (const Slider* sl = root->GetComponent<Slider>()) {
    node["value"] = sl->Value();
  } else if (const Image* img = root->GetComponent<Image>(); img && img->imageType == ImageType::Filled) {
    node["value"] = img->FillAmount();
  }

  nlohmann::json children = nlohmann::json::array();
  for (const auto& child : root->Children()) children.push_back(DumpUi(child.get()));
  node["children"] = std::move(children);
  return node;
}

}  // namespace fw
