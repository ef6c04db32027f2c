/*
 * Passes named text commands out through a transport and queues incoming calls as work posted to
 * the runtime. Both Deliver variants end in Dispatch, which finds the object and its methods only
 * when the queued work runs, so the call meets the scene as it is then. The queued work holds a
 * plain pointer to the bridge, which must still exist at that point.
 */
#include "engine/host/host_bridge.h"

#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"

namespace fw {

HostBridge::HostBridge(Runtime& runtime) : runtime_(runtime) {}

// transport_ is the pointer Send uses in both cases, and owned_ only keeps the object alive. A
// null transport leaves the bridge with none.
void HostBridge::SetTransport(std::shared_ptr<HostTransport> transport) {
  owned_ = std::move(transport);
  transport_ = owned_.get();
}

void HostBridge::SetTransport(HostTransport* borrowed) {
  owned_.reset();
  transport_ = borrowed;
}

void HostBridge::Send(const std::string& name, const std::string& parameter) {
  // Observers hear of the command before the transport check, so they also see commands that are
  // then dropped.
  sent.Emit(name, parameter);
  if (!transport_) {
    runtime_.GetLog().Error(fmt::format("Host command '{}' dropped: no host transport is set", name));
    return;
  }
  transport_->Send(name, parameter);
}

void HostBridge::Deliver(std::string object, std::string method, std::string argument) {
  runtime_.Post([this, object = std::move(object), method = std::move(method), argument = std::move(argument)] {
    Dispatch(object, method, argument);
  });
}

void HostBridge::DeliverToReceiver(std::string method, std::string argument) {
  runtime_.Post([this, method = std::move(method), argument = std::move(argument)] {
    if (receiverName_.empty()) {
      runtime_.GetLog().Error(fmt::format("Host callback '{}' dropped: no receiver object is registered", method));
      return;
    }
    Dispatch(receiverName_, method, argument);
  });
}

void HostBridge::Dispatch(const std::string& object, const std::string& method, const std::string& argument) {
  GameObject* target = FindGameObject(object);
  if (!target) {
    runtime_.GetLog().Error(fmt::format("Host callback '{}' dropped: no active object named '{}'", method, object));
    return;
  }
  // Every component of the object that registered the method takes the call, in
  // component order; one of them may destroy another while this runs.
  std::vector<std::pair<Ref<Component>, const MethodInfo*>> takers;
  for (const auto& c : target->Components()) {
    const TypeInfo* type = c->GetTypeInfo();
    if (const MethodInfo* m = type ? type->FindMethod(method) : nullptr) takers.emplace_back(c.get(), m);
  }
  if (takers.empty()) {
    runtime_.GetLog().Error(
        fmt::format("Host callback '{}' dropped: object '{}' has no component with that method", method, object));
    return;
  }
  // Emitted once per call, however many components take it, and only when at least one does.
  delivered.Emit(object, method, argument);
  // Built from a string, so this is a JSON string even when the text looks like a number or an
  // object.
  const nlohmann::json arg = argument;
  for (auto& [component, m] : takers) {
    Component* c = component.Get();
    if (c) CallMethod(*c, *m, arg);
  }
}

HostBridge& GetHostBridge() { return Runtime::Current().Get<HostBridge>(); }

}  // namespace fw
