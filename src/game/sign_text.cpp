#include "game/sign_text.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/text_3d.h"
#include "host/ad_show.h"

namespace fareway {

void SignText::OnEnable() {
  if (auto* text = GetComponent<fw::Text3D>()) text->SetText(AdShow::AdFanYi(ChineseText, EnglishText));
}

FW_REGISTER_COMPONENT(SignText, fw::Component) {
  t.Field("ChineseText", &SignText::ChineseText).Field("EnglishText", &SignText::EnglishText);
}

}  // namespace fareway
