// Plays a scenario script against a game session and reports on its event stream
// (the headless runner's language; see the README's automation section).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "automation/event_stream.h"
#include "session/game_session.h"
#include "automation/script.h"
#include "engine/input/input.h"

namespace fw {
class GameObject;
}

namespace fareway {

class ScenarioRunner {
 public:
  ScenarioRunner(GameSession& session, EventStream& events);

  // 0: the script ran to its end (or quit); 2: a command was malformed or its target
  // was not found (the error event names the line).
  int Run(const ParsedScript& script);

  // `PanelClass/name`, `PanelClass` or `/path/from/scene/root`; null with the reason.
  static fw::GameObject* ResolveTarget(const std::string& target, std::string& error);

  // Screenshots need a window; the windowed front end installs this.
  std::function<std::optional<std::string>(const std::string& file)> screenshot;
  // `screen W H` also resizes the window when the windowed front end installs this.
  std::function<void(int width, int height)> resize;

 private:
  enum class Outcome { Next, Quit, Fail };
  Outcome Execute(const ScriptLine& line);
  Outcome Error(const ScriptLine& line, const std::string& text, bool fatal);
  void RunFrames(int frames);
  void RunFor(double seconds);
  void RunPaced(double seconds);  // wait-real
  void Dump(const ScriptLine& line, const std::string& what, const Json& data);

  GameSession& session_;
  EventStream& events_;
  std::vector<fw::Key> releaseAfterFrame_;  // keys pressed with `key`
};

// True for the commands that run frames: the first of them boots the game.
bool RunsFrames(const ScriptLine& line);

}  // namespace fareway
