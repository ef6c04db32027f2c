#include "host/ad_show_turn.h"

#include "engine/core/game_object.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/reflect.h"
#include "host/client_ide_system.h"

namespace fareway {

namespace {
bool IsOppoFamily(Channel channel) {
  return channel == Channel::oppo || channel == Channel::oppo_rpk || channel == Channel::oppo_o_rpk;
}

// Every AdShowTurn asks on its own; each answer updates every active one. One callback
// serves them all, made on first use.
struct AdShowTurnCallback {
  ClientIdeSystem::ChannelCallback callback;
};

const ClientIdeSystem::ChannelCallback& SharedCallback() {
  auto& shared = fw::PerRuntime<AdShowTurnCallback>().callback;
  if (!shared) {
    shared = [](const ChannelObj& obj) {
      for (AdShowTurn* each : fw::FindObjectsOfType<AdShowTurn>()) each->ChengeShow(!IsOppoFamily(obj.initChannel));
    };
  }
  return shared;
}
}  // namespace

void AdShowTurn::Start() { ClientIdeSystem::Control("onChannelInfo", SharedCallback()); }

void AdShowTurn::ChengeShow(bool show) { GetGameObject()->SetActive(show); }

FW_REGISTER_COMPONENT(AdShowTurn, fw::Component) { t.Method("ChengeShow", &AdShowTurn::ChengeShow); }

}  // namespace fareway
