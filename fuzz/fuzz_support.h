// One game for the whole fuzzing run (a runtime per input would dominate the time):
// an empty runtime with a receiver and its three default pictures, or the real game
// in its menu. Either way the host records nothing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/host/host_bridge.h"
#include "engine/host/host_transport.h"
#include "engine/ui/sprite.h"
#include "engine/scene/scene_manager.h"
#include "host/client_ide_message.h"
#include "session/game_session.h"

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

inline constexpr const char* kMenuScene = "MenuScene";

// The game launched by the built-in host up to its menu; then the host falls silent,
// so whatever the menu asks of it waits for the fuzzer's answers.
inline GameSession& MenuGame() {
  static GameSession* game = [] {
    SessionOptions options;  // the store in memory
    options.clock = fw::MakeDateTime(2026, 3, 1, 10);
    auto* session = new GameSession(std::move(options));  // lives for the process
    session->Boot();
    session->RunFor(5);
    if (session->Runtime().Scenes().ActiveScene().name != kMenuScene) {
      std::fprintf(stderr, "fuzz: the game did not reach its menu\n");
      std::abort();
    }
    fw::GetHostBridge().SetTransport(std::make_shared<NullHost>());
    return session;
  }();
  return *game;
}

}  // namespace fareway::fuzz
