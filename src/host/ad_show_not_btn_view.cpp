/*
 * Sends the host a single icon-ad command when the component starts, and exposes its camera field
 * to scenes.
 */
#include "host/ad_show_not_btn_view.h"

#include "engine/scene/reflect.h"
#include "host/client_ide_system.h"

namespace fareway {

void AdShowNotBtnView::Start() { ClientIdeSystem::Control("showIconNavtive", "0_100"); }

FW_REGISTER_COMPONENT(AdShowNotBtnView, fw::Component) { t.Field("iconCamera", &AdShowNotBtnView::iconCamera); }

}  // namespace fareway
