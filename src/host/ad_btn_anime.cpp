#include "host/ad_btn_anime.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"

namespace fareway {

void AdBtnAnime::Start() {
  // Tied to the object: the swing ends when the button is destroyed.
  fw::Sequence::Create()
      .Append(fw::DoLocalRotate(GetTransform(), {0, 0, 20}, fadeTime).SetEase(fw::Ease::Linear))
      .SetLoops(-1, fw::LoopType::Yoyo)
      .SetRealTime()
      .SetAutoKill(false)
      .SetTarget(GetGameObject());
}

FW_REGISTER_COMPONENT(AdBtnAnime, fw::Component) { t.Field("fadeTime", &AdBtnAnime::fadeTime); }

}  // namespace fareway
