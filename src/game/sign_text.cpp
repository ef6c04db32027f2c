/*
 * Fills in-world text by passing a Chinese and an English string to AdShow::AdFanYi: SignText each
 * time it is enabled, BriefText in Awake.
 */
#include "game/sign_text.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/text_3d.h"
#include "game/followhorse.h"
#include "host/ad_show.h"

namespace fareway {

void SignText::OnEnable() {
  if (auto* text = GetComponent<fw::Text3D>()) text->SetText(AdShow::AdFanYi(ChineseText, EnglishText));
}

void BriefText::Awake() {
  // The board's present brief is the English argument and is overwritten by the result.
  if (auto* board = GetComponent<followhorse>()) board->brief = AdShow::AdFanYi(ChineseText, board->brief);
}

FW_REGISTER_COMPONENT(BriefText, fw::Component) { t.Field("ChineseText", &BriefText::ChineseText); }

FW_REGISTER_COMPONENT(SignText, fw::Component) {
  t.Field("ChineseText", &SignText::ChineseText).Field("EnglishText", &SignText::EnglishText);
}

}  // namespace fareway
