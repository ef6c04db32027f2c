/*
 * Start requests the channel configuration, and Apply turns its safeSize into offsets on the
 * panel's rectangle. SafeInset works out the inset from that size, the panel and the orientation.
 */
#include "host/adapt_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "host/client_ide_system.h"
#include "host/safe_area.h"

namespace fareway {

void AdaptScreen::Start() {
  ClientIdeSystem::Control("onChannelInfo", [self = fw::Ref<AdaptScreen>(this)](const ChannelObj& obj) {
    if (self) self->Apply(obj);
  });
}

void AdaptScreen::Apply(const ChannelObj& obj) {
  fw::RectTransform* form = formTransForm.Get();
  // Must come before SafeInset, which is given the dereferenced panel.
  if (!form) {
    fw::LogError("AdaptScreen on '" + GetGameObject()->Name() + "': formTransForm is not set; no inset applied");
    return;
  }
  const int32_t inset = SafeInset(obj.safeSize, *form, IsPortrait, "AdaptScreen on '" + GetGameObject()->Name() + "'");
  const auto s = static_cast<float>(inset);
  if (IsPortrait) {
    hight = inset;
    form->SetOffsetMax({0, s});
    form->SetOffsetMin({0, 0});
  } else {
    // Only the field of the current orientation is written. An inset of 40 moves the left and
    // right edges 40 inward each, 80 in all.
    width = inset;
    form->SetOffsetMax({-s, 0});
    form->SetOffsetMin({s, 0});
  }
}

FW_REGISTER_COMPONENT(AdaptScreen, fw::Component) {
  t.Field("formTransForm", &AdaptScreen::formTransForm)
      .Field("IsPortrait", &AdaptScreen::IsPortrait)
      .Field("hight", &AdaptScreen::hight)
      .Field("width", &AdaptScreen::width);
}

}  // namespace fareway
