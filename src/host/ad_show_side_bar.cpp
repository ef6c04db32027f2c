#include "host/ad_show_side_bar.h"

#include "engine/core/game_object.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/reflect.h"
#include "host/client_ide_system.h"

namespace fareway {

namespace {
// Every AdShowSideBar asks on its own; each answer updates every active one. One callback
// serves them all, made on first use.
struct AdShowSideBarCallback {
  ClientIdeSystem::ChannelCallback callback;
};

const ClientIdeSystem::ChannelCallback& SharedCallback() {
  auto& shared = fw::PerRuntime<AdShowSideBarCallback>().callback;
  if (!shared) {
    shared = [](const ChannelObj& obj) {
      for (AdShowSideBar* each : fw::FindObjectsOfType<AdShowSideBar>()) each->ChengeShow(obj.showSideCard);
    };
  }
  return shared;
}
}  // namespace

void AdShowSideBar::Start() { ClientIdeSystem::Control("onChannelInfo", SharedCallback()); }

void AdShowSideBar::ChengeShow(bool show) { GetGameObject()->SetActive(show); }

FW_REGISTER_COMPONENT(AdShowSideBar, fw::Component) { t.Method("ChengeShow", &AdShowSideBar::ChengeShow); }

}  // namespace fareway
