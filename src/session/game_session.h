// One running game as the headless runner, the window and the behaviour tests see
// it: a fresh runtime, the store (a file in the data folder, or memory), the
// simulated wall clock, the host (the built-in substitute, or a transport the
// caller brings), and every happening reported on an event stream.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "automation/event_stream.h"
#include "engine/core/clock.h"
#include "engine/scene/runtime.h"
#include "engine/host/host_transport.h"
#include "host/sim/host_sim_config.h"

namespace fareway {

class HostSimulator;

struct SessionOptions {
  std::optional<std::filesystem::path> dataDir;  // none: the store lives in memory
  std::string language = "en-US";                // the device language
  bool manualHost = false;                        // the substitute answers nothing
  HostSimConfig hostConfig;
  std::shared_ptr<fw::HostTransport> transport;   // instead of the substitute (tests)
  uint64_t seed = 1;
  std::optional<fw::LocalDateTime> clock;         // the wall clock at launch; none: now
  int fps = 60;
  EventStream* events = nullptr;                  // where happenings are reported
  std::filesystem::path assetsDir;                // empty: the game's own
  std::vector<std::filesystem::path> extraAssetsDirs;  // resources of a test's own
};

class GameSession {
 public:
  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  fw::Runtime& Runtime() { return *runtime_; }
  HostSimulator* Host() const { return host_; }
  double FrameDelta() const { return 1.0 / fps_; }
  bool Booted() const { return booted_; }

  // Opens the first scene (build index 0), as a launch does.
  void Boot();
  void Frame();
  void RunFrames(int frames);
  // Frames until `seconds` more of real time have passed.
  void RunFor(double seconds);

  // The user's data folder ($XDG_DATA_HOME/fareway, else ~/.local/share/fareway).
  static std::filesystem::path DefaultDataDir();

 private:
  void Report();

  std::unique_ptr<fw::Runtime> runtime_;
  EventStream* events_;
  HostSimulator* host_ = nullptr;
  int fps_;
  bool booted_ = false;
  std::vector<std::string> storeOpenErrors_;
};

}  // namespace fareway
