/*
 * show only asks the host for the policy text; the view opens in ShowText, once the answer
 * arrives. Until then nothing changes on the screen.
 */
#include "host/npp_details.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "host/client_ide_system.h"

namespace fareway {

void NPPDetails::show() {
  // The callback holds a Ref, because the component may be gone by the time the host answers.
  ClientIdeSystem::Control("YinSiZhengCeVal", ClientIdeSystem::TextCallback([self = fw::Ref<NPPDetails>(this)](
                                                                                const std::string& text) {
    if (NPPDetails* details = self.Get()) details->ShowText(text);
  }));
}

void NPPDetails::ShowText(const std::string& text) {
  // Only the label is skipped for "-1"; the view still opens.
  if (text != "-1") {
    if (fw::Text* label = contetText.Get()) label->SetText(text);
  }
  if (fw::GameObject* view = View.Get()) view->SetActive(true);
  // 1 is the top of the scroll range, so a reopened view does not resume where the last reading
  // stopped.
  if (fw::ScrollView* scroll = scrollView.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void NPPDetails::hide() {
  if (fw::GameObject* view = View.Get()) view->SetActive(false);
}

FW_REGISTER_COMPONENT(NPPDetails, fw::Component) {
  t.Field("contetText", &NPPDetails::contetText)
      .Field("View", &NPPDetails::View)
      .Field("scrollView", &NPPDetails::scrollView)
      .Method("show", &NPPDetails::show)
      .Method("hide", &NPPDetails::hide);
}

}  // namespace fareway
