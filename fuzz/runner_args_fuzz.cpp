// The headless runner's arguments: script lines of the commands that take numbers,
// store values, targets and clock offsets, run against the game in its menu, with a
// frame after them so what they set is used. Left out: the commands that run frames
// for as long as they are told (frames, wait, hold, autodrive), the host's callbacks
// (their own harness) and clicks and presses, which would walk the game away; every
// line's last word still goes through the target reader (ScenarioRunner::ResolveTarget).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "automation/event_stream.h"
#include "automation/scenario_runner.h"
#include "automation/script.h"
#include "engine/input/input.h"
#include "engine/ui/screen.h"
#include "fuzz_support.h"

namespace {
const std::set<std::string> kCommands = {"clock", "store-set", "screen", "key", "release", "dump", "quit", "nothing"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fareway::GameSession& game = fareway::fuzz::MenuGame();
  fw::Runtime& runtime = game.Runtime();
  static fareway::EventStream* events = new fareway::EventStream();
  fareway::ParsedScript script = fareway::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
  std::erase_if(script.lines, [](const fareway::ScriptLine& line) {
    std::string why;
    (void)fareway::ScenarioRunner::ResolveTarget(line.args.empty() ? line.command : line.args.back(), why);
    return !kCommands.contains(line.command);
  });
  const fw::LocalDateTime before = runtime.Now();
  fareway::ScenarioRunner runner(game, *events);
  (void)runner.Run(script);
  const double advanced = fw::SecondsBetween(before, runtime.Now());
  game.Frame();

  // The next input starts from the same game: the clock, the screen and the keys back.
  runtime.GetClock().Advance(-advanced);
  fw::Screen::SetSize(fw::Screen::kDefaultWidth, fw::Screen::kDefaultHeight);
  for (int key = 1; key < static_cast<int>(fw::Key::Count); ++key)
    runtime.GetInput().SetKey(static_cast<fw::Key>(key), false);
  if (runtime.Scenes().ActiveScene().name != fareway::fuzz::kMenuScene)
    runtime.Scenes().LoadSceneNow(fareway::fuzz::kMenuScene);
  return 0;
}
