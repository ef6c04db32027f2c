// What the headless runner reads from files the player hands it: a scenario script
// (first byte even) or a built-in host configuration (first byte odd).
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/script.h"
#include "engine/scene/runtime.h"
#include "host/sim/host_sim_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fw::Runtime* runtime = new fw::Runtime();  // the log's home, for the process
  (void)runtime;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    size_t words = 0;
    for (const fareway::ScriptLine& line : fareway::ParseScript(text).lines) words += line.args.size() + 1;
    (void)words;
  } else {
    (void)fareway::HostSimConfig::Parse(text, "fuzz.json");
  }
  return 0;
}
