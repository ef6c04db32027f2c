/*
 * Holds an ad widget back until the channel allows it. Start checks flag and hooks up the buttons;
 * once Start or a later Update finds Allowed true, Wake activates the children and disables this
 * component, which ends the polling. Taps keep reaching OnClickWidget afterwards.
 */
#include "host/ad_entry.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "host/ad_show.h"
#include "host/client_ide_message.h"

namespace fareway {

void AdEntry::Start() {
  if (flag != "showAdIcon" && flag != "showSideCard") {
    fw::LogError("AdEntry on " + GetGameObject()->Name() + ": flag must be showAdIcon or showSideCard, not '" + flag +
                 "'");
    SetEnabled(false);
    return;
  }
  // Inactive children are included, as the buttons are still hidden at this point.
  for (fw::Button* button : GetGameObject()->GetComponentsInChildren<fw::Button>(true))
    button->onClick.AddListener([self = fw::Ref<AdEntry>(this)] {
      if (self) self->OnClickWidget();
    });
  if (Allowed()) Wake();
}

void AdEntry::Update() {
  if (Allowed()) Wake();
}

bool AdEntry::Allowed() const {
  const ClientIdeMessage* receiver = ClientIdeMessage::Instance();
  // No receiver yet counts as not allowed, so Update asks again next frame.
  if (!receiver) return false;
  return flag == "showAdIcon" ? receiver->showAdIcon : receiver->showSideCard;
}

void AdEntry::Wake() {
  for (const auto& child : GetGameObject()->Children()) child->SetActive(true);
  SetEnabled(false);  // the widget takes over
}

void AdEntry::OnClickWidget() {
  if (action == "moreGames") AdShow::AdMore();
  else if (action == "sideCard") AdShow::AdSideBar();
}

FW_REGISTER_COMPONENT(AdEntry, fw::Component) {
  t.Field("flag", &AdEntry::flag).Field("action", &AdEntry::action).Method("OnClickWidget", &AdEntry::OnClickWidget);
}

}  // namespace fareway
