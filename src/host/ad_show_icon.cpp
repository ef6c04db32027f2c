#include "host/ad_show_icon.h"

#include "engine/core/game_object.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/reflect.h"
#include "host/client_ide_system.h"

namespace fareway {

namespace {
// Every AdShowIcon asks on its own; each answer updates every active one. One callback
// serves them all, made on first use.
struct AdShowIconCallback {
  ClientIdeSystem::ChannelCallback callback;
};

const ClientIdeSystem::ChannelCallback& SharedCallback() {
  auto& shared = fw::PerRuntime<AdShowIconCallback>().callback;
  if (!shared) {
    shared = [](const ChannelObj& obj) {
      for (AdShowIcon* each : fw::FindObjectsOfType<AdShowIcon>()) each->ChengeShow(obj.showAdIcon);
    };
  }
  return shared;
}
}  // namespace

void AdShowIcon::Start() { ClientIdeSystem::Control("onChannelInfo", SharedCallback()); }

void AdShowIcon::ChengeShow(bool show) { GetGameObject()->SetActive(show); }

FW_REGISTER_COMPONENT(AdShowIcon, fw::Component) { t.Method("ChengeShow", &AdShowIcon::ChengeShow); }

}  // namespace fareway
