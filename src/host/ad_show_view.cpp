/*
 * Start requests the channel configuration, and Apply later switches the menu's controls by its
 * flags and fills in the mail text. The click handlers are registered by name and pass straight on
 * to AdShow.
 */
#include "host/ad_show_view.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "host/ad_show.h"
#include "host/client_ide_system.h"

namespace fareway {

namespace {
// A reference that yields null is skipped, so one missing control does not stop the others from
// being set.
template <class C>
void ShowIf(const fw::Ref<C>& control, bool shown) {
  if (C* c = control.Get()) c->GetGameObject()->SetActive(shown);
}
}  // namespace

void AdShowView::Start() {
  // Holds a Ref instead of a bare this, since the answer may arrive after the view is gone.
  ClientIdeSystem::Control("onChannelInfo", [self = fw::Ref<AdShowView>(this)](const ChannelObj& obj) {
    if (self) self->Apply(obj);
  });
}

void AdShowView::Apply(const ChannelObj& obj) {
  ShowIf(policyButton, obj.ysclBtn);
  ShowIf(moreButton, obj.moreGames);
  ShowIf(resButton, obj.showLogout);
  ShowIf(emailText, obj.showMail);
  if (fw::Text* text = emailText.Get()) text->SetText(AdShow::AdFanYi("客服邮箱:", "Email:") + obj.mail);
}

void AdShowView::OnClickPolicyButton() { AdShow::AdYscl(); }

void AdShowView::OnClickMoreButton() { AdShow::AdMore(); }

FW_REGISTER_COMPONENT(AdShowView, fw::Component) {
  t.Field("iconCamera", &AdShowView::iconCamera)
      .Field("policyButton", &AdShowView::policyButton)
      .Field("moreButton", &AdShowView::moreButton)
      .Field("resButton", &AdShowView::resButton)
      .Field("emailText", &AdShowView::emailText)
      .Method("OnClickPolicyButton", &AdShowView::OnClickPolicyButton)
      .Method("OnClickMoreButton", &AdShowView::OnClickMoreButton);
}

}  // namespace fareway
