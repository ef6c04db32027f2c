/*
 * Hides the View object at start and again on each Show, whose text is not read; an unset View is
 * passed over.
 */
#include "host/nad_mask.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"

namespace fareway {

void NADMask::Start() {
  if (fw::GameObject* view = View.Get()) view->SetActive(false);
}

void NADMask::Show(const std::string&) {
  if (fw::GameObject* view = View.Get()) view->SetActive(false);
}

FW_REGISTER_COMPONENT(NADMask, fw::Component) {
  t.Field("View", &NADMask::View).Method("Show", &NADMask::Show);
}

}  // namespace fareway
