/*
 * Sets a prize picture at zero scale and grows it once its box is open.
 */
#include "ui/rewards/gird_img.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tweens.h"

namespace fareway {

void GirdImg::InitItem(std::shared_ptr<const fw::Sprite> picture) {
  reward = GetComponent<fw::Image>();
  fw::Image* image = reward.Get();
  if (!image) return;
  image->SetSprite(std::move(picture));
  image->GetTransform()->SetLocalScale({0, 0, 0});
  // The caller must set state before InitItem: a box opened earlier grows its picture right away,
  // a closed one stays at zero scale until ShowImg.
  if (state == 1) ShowImg();
}

void GirdImg::ShowImg() {
  fw::Image* image = reward.Get();
  if (!image) return;
  fw::DoScale(image->GetTransform(), 1.0f, 1.0f).SetRealTime().SetAutoKill(true);
  image->SetNativeSize();
}

FW_REGISTER_COMPONENT(GirdImg, fw::Component) {
  t.Field("id", &GirdImg::id).Field("type", &GirdImg::type).Field("state", &GirdImg::state).Field("reward", &GirdImg::reward);
}

}  // namespace fareway
