// A fresh game with a recording host and a log capture, for tests of the host bridge
// and of anything that talks to the host: what the host saw is `host->commands`.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/host/host_bridge.h"
#include "engine/host/recording_host_transport.h"
#include "host/client_ide_message.h"

namespace fareway::testing {

class HostFixture : public ::testing::Test {
 protected:
  HostFixture() {
    runtime.GetLog().AddSink(log);
    fw::GetHostBridge().SetTransport(host);
  }

  // The receiver, on an object of that name (the name the host addresses).
  ClientIdeMessage* CreateReceiver(const std::string& objectName = "ClientIdeMessage") {
    return fw::GameObject::Create(objectName)->AddComponent<ClientIdeMessage>();
  }

  // A host callback as the platform delivers it: queued, run before the next frame.
  void HostCalls(const std::string& method, const std::string& argument) {
    fw::GetHostBridge().DeliverToReceiver(method, argument);
    runtime.Step(1.0 / 60);
  }

  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> out;
    for (const auto& line : log->Lines())
      if (line.level == fw::LogLevel::Error) out.push_back(line.text);
    return out;
  }

  fw::Runtime runtime;
  std::shared_ptr<fw::MemoryLogSink> log = std::make_shared<fw::MemoryLogSink>();
  std::shared_ptr<fw::RecordingHostTransport> host = std::make_shared<fw::RecordingHostTransport>();
};

}  // namespace fareway::testing
