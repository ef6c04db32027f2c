// One game for the whole fuzzing run (a runtime per input would dominate the time),
// with a receiver and its three default pictures, and a host that records nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/host/host_bridge.h"
#include "engine/host/host_transport.h"
#include "engine/ui/sprite.h"
#include "host/client_ide_message.h"

namespace fareway::fuzz {

struct NullHost final : fw::HostTransport {
  void Send(const std::string&, const std::string&) override {}
};

inline ClientIdeMessage& Receiver() {
  static ClientIdeMessage* receiver = [] {
    auto* runtime = new fw::Runtime();  // lives for the process
    runtime->Get<fw::HostBridge>().SetTransport(std::make_shared<NullHost>());
    auto* r = fw::GameObject::Create("ClientIdeMessage")->AddComponent<ClientIdeMessage>();
    for (const char* name : {"start", "loading", "menu"})
      r->customizeImgArr.push_back(std::make_shared<fw::Sprite>(name, 1, 1, std::vector<uint8_t>{0, 0, 0, 255}));
    runtime->Step(1.0 / 60);
    return r;
  }();
  return *receiver;
}

}  // namespace fareway::fuzz
