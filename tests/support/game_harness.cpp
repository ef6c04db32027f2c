/*
 * Drives one game session for tests and answers questions from the events it recorded.
 * Construction only holds the presets; Boot writes them to the store and launches, and the frame
 * and wait calls then move the game on. The log and send queries read one kept event list from
 * firstEvent_ onward, so a test can look at a single stretch of play. Find and Click resolve
 * targets the same way.
 */
#include "support/game_harness.h"

#include <algorithm>

#include "automation/scenario_runner.h"
#include "engine/core/game_object.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/dump_ui.h"
#include "engine/ui/ui_system.h"

namespace fareway::testing {

SessionOptions GameHarness::MakeSessionOptions(const HarnessOptions& o, EventStream& events) {
  SessionOptions s;
  s.language = o.language;
  s.clock = o.clock;
  s.manualHost = o.manualHost;
  s.hostConfig = o.hostConfig;
  s.seed = o.seed;
  s.extraAssetsDirs = o.extraAssetsDirs;
  s.dataDir = o.dataDir;
  s.events = &events;
  return s;
}

// The session options carry a pointer to events_, so events_ must stay declared before session_:
// it is then built first and destroyed last.
GameHarness::GameHarness(HarnessOptions options)
    : events_(nullptr, /*keep=*/true), session_(MakeSessionOptions(options, events_)), presets_(options.store) {}

GameHarness& GameHarness::Boot() {
  // The presets go in before the session boots, so the first scene already finds them.
  for (const auto& [key, value] : presets_) Store().Set(key, value);
  Store().Save();
  session_.Boot();
  return *this;
}

GameHarness& GameHarness::BootToMenu() {
  Boot();
  WaitForScene("MenuScene");
  Wait(0.6);  // the hub is up and the start panel's exit is over
  return *this;
}

bool GameHarness::BootToMenuAnsweringPictures() {
  Boot();
  Frames(3);
  Host("callImgArr", "1_NVO_");
  if (!WaitForScene("MenuScene", 5)) return false;
  Frames(2);
  Host("callImgArr", "3_NVO_");
  Wait(1.0);
  return true;
}

bool GameHarness::WaitForScene(const std::string& name, double seconds) {
  // The deadline counts unscaled time, so a slowed or paused time scale does not stretch it. A
  // scene that is already active succeeds without playing a frame.
  const double end = Runtime().GetTime().unscaledTime + seconds;
  while (Runtime().Scenes().ActiveScene().name != name) {
    if (Runtime().GetTime().unscaledTime >= end) return false;
    session_.Frame();
  }
  return true;
}

fw::GameObject* GameHarness::Find(const std::string& target) const {
  std::string why;
  return ScenarioRunner::ResolveTarget(target, why);
}

std::optional<std::string> GameHarness::Click(const std::string& target) {
  std::string why;
  fw::GameObject* object = ScenarioRunner::ResolveTarget(target, why);
  if (!object) return why;
  return fw::GetUi().Click(object);
}

bool GameHarness::Logged(const std::string& line) const { return LogCount(line) > 0; }

// The text must match the whole line, not part of it.
size_t GameHarness::LogCount(const std::string& line) const {
  const auto& all = Events();
  return static_cast<size_t>(std::count_if(all.begin() + static_cast<std::ptrdiff_t>(firstEvent_), all.end(),
                                           [&](const Json& e) { return e["ev"] == "log" && e["text"] == line; }));
}

bool GameHarness::LoggedError() const {
  const auto& all = Events();
  return std::any_of(all.begin() + static_cast<std::ptrdiff_t>(firstEvent_), all.end(),
                     [](const Json& e) { return e["ev"] == "log" && e["level"] == "error"; });
}

std::vector<std::pair<std::string, std::string>> GameHarness::Sent() const {
  std::vector<std::pair<std::string, std::string>> out;
  const auto& all = Events();
  for (size_t i = firstEvent_; i < all.size(); ++i)
    if (all[i]["ev"] == "send") out.emplace_back(all[i]["name"], all[i]["param"]);
  return out;
}

size_t GameHarness::SentCount(const std::string& name, const std::string& param) const {
  const auto sent = Sent();
  return static_cast<size_t>(std::count(sent.begin(), sent.end(), std::make_pair(name, param)));
}

// Nothing is erased: with 40 events kept, firstEvent_ becomes 40 and the queries start at the next
// one to arrive.
void GameHarness::ClearEvents() { firstEvent_ = Events().size(); }

// The call is queued, so play a frame before checking its effect.
void GameHarness::Host(const std::string& method, const std::string& argument) {
  fw::GetHostBridge().DeliverToReceiver(method, argument);
}

std::string Text(GameHarness& game, const std::string& target) {
  const fw::GameObject* o = game.Find(target);
  return o ? fw::DumpUi(o).value("text", std::string("<no text>")) : "<missing " + target + ">";
}

// False means either no such object or one switched off, itself or through a parent.
bool Shown(GameHarness& game, const std::string& target) {
  const fw::GameObject* o = game.Find(target);
  return o && o->ActiveInHierarchy();
}

}  // namespace fareway::testing
