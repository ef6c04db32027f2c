// The real game on a fresh runtime, for behaviour tests: the store in memory (or in
// a data folder the test names), the built-in host (or nothing answering, in manual
// mode), a fixed wall clock and fixed 1/60 s frames. Everything that happens is kept
// as events, as the headless runner would print them.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/event_stream.h"
#include "session/game_session.h"
#include "engine/core/clock.h"
#include "engine/store/store.h"

namespace fw {
class GameObject;
}

namespace fareway::testing {

struct HarnessOptions {
  std::string language = "en-US";
  fw::LocalDateTime clock = fw::MakeDateTime(2026, 3, 1, 10, 0, 0);
  bool manualHost = false;
  HostSimConfig hostConfig;
  // Values in the store before launch, as a previous run would have left them.
  std::vector<std::pair<std::string, fw::StoreValue>> store;
  uint64_t seed = 1;
  std::vector<std::filesystem::path> extraAssetsDirs;  // resources only this test has
  std::optional<std::filesystem::path> dataDir;        // the store's file lives here
};

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});

  // Launches: the first scene opens.
  GameHarness& Boot();
  // Launches and plays until the hub is up and the start panel gone (about 3.9 s).
  GameHarness& BootToMenu();
  // The same with a manual host: answers the start screen's and the hub's picture
  // requests with their defaults and waits out the hub's entrance. False when the hub
  // never comes.
  bool BootToMenuAnsweringPictures();

  GameSession& Session() { return session_; }
  fw::Runtime& Runtime() { return session_.Runtime(); }
  fw::Store& Store() { return session_.Runtime().GetStore(); }

  void Frames(int frames) { session_.RunFrames(frames); }
  void Wait(double seconds) { session_.RunFor(seconds); }
  // Plays until the scene is the active one; false after `seconds` without it.
  bool WaitForScene(const std::string& name, double seconds = 15);

  // A runner TARGET ("MainPanel/coinsBtn", "/Main Camera"): the object, or null.
  fw::GameObject* Find(const std::string& target) const;
  // A finger's tap on the target; the refusal when it cannot reach it.
  std::optional<std::string> Click(const std::string& target);

  const std::vector<Json>& Events() const { return events_.Kept(); }
  bool Logged(const std::string& line) const;
  size_t LogCount(const std::string& line) const;
  bool LoggedError() const;
  // Every command the game sent to the host, in order: (name, parameter).
  std::vector<std::pair<std::string, std::string>> Sent() const;
  size_t SentCount(const std::string& name, const std::string& param) const;
  // Forgets the events so far (what follows is what a test looks at).
  void ClearEvents();

  // A host callback, delivered before the next frame (manual-host tests).
  void Host(const std::string& method, const std::string& argument = "");

 private:
  static SessionOptions MakeSessionOptions(const HarnessOptions& o, EventStream& events);

  EventStream events_;
  GameSession session_;
  std::vector<std::pair<std::string, fw::StoreValue>> presets_;
  size_t firstEvent_ = 0;
};

// The text a control shows ("<no text>", "<missing TARGET>" when there is none), and
// whether it is on screen.
std::string Text(GameHarness& game, const std::string& target);
bool Shown(GameHarness& game, const std::string& target);

}  // namespace fareway::testing
