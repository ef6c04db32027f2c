// fareway: the game. `--headless` plays it without a window (a scenario script, or
// the built-in demo) and reports every happening as JSON lines on standard output.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <CLI/CLI.hpp>

#include "automation/demo_script.h"
#include "automation/event_stream.h"
#include "automation/input_file.h"
#include "session/game_session.h"
#include "automation/scenario_runner.h"
#include "automation/script.h"
#include "engine/core/clock.h"
#include "host/sim/host_sim_config.h"
#ifdef FAREWAY_HAVE_DESKTOP
#include "windowed.h"
#endif

namespace {

// The device language from the environment's locale: Chinese when it names Chinese.
std::string SystemLocaleLanguage() {
  // The first variable with a non-empty value decides, in the order the C library ranks them, and
  // an empty one counts as unset. LC_ALL=C therefore gives en-US even when LANG is zh_CN.UTF-8,
  // while a value such as zh_CN.UTF-8 is handed on unchanged, encoding suffix included.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(var); v && *v) {
      std::string s(v);
      if (s == "C" || s == "POSIX") return "en-US";
      return s;
    }
  }
  return "en-US";
}

// The command line as parsed. An empty string means the option was not given, and the code that
// uses it picks the default.
struct Options {
  bool headless = false;
  std::string script;
  std::string dataDir;
  std::string lang;
  std::string host = "auto";
  std::string hostConfig;
  uint64_t seed = 1;
  std::string clock;
  int fps = 60;
  std::string window;  // WxH points, the window's size at start
  // Kept apart from seed because its default, 1, looks the same as a 1 typed by the player.
  bool seedGiven = false;
};

// "WxH" with both sides whole numbers from 1 to 16384; nothing otherwise.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  // Splits at the first x, so 1280x720x2 leaves 720x2 as the height and fails the digit test
  // below.
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto side = [](const std::string& part) -> std::optional<int> {
    // Digits only, and five at most, so std::stoi can neither throw nor overflow: 99999 is the
    // largest value it sees, and the range test then refuses it. A sign or a space is refused
    // here, 0 by the range, while 00800 passes as 800.
    if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    const int v = std::stoi(part);
    return v >= 1 && v <= 16384 ? std::optional<int>(v) : std::nullopt;
  };
  auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

// Reads and checks all input before a window or a game exists, so bad input returns 2 with a line
// on stderr and no game started. Otherwise the result is the window's exit code or the scenario
// runner's.
int RunHeadless(const Options& o) {
  // Declared before the game, which holds a pointer to it through the session options, so it is
  // destroyed after the game.
  fareway::EventStream events(&std::cout);
  fareway::SessionOptions session;
  session.events = &events;
  session.dataDir = o.dataDir.empty() ? fareway::GameSession::DefaultDataDir() : std::filesystem::path(o.dataDir);
  session.language = o.lang.empty() ? SystemLocaleLanguage() : (o.lang == "zh" ? "zh-CN" : "en-US");
  session.manualHost = o.host == "manual";
  session.seed = o.seed;
  session.fps = o.fps;
  if (!o.clock.empty()) {
    auto start = fw::ParseDateTime(o.clock);
    if (!start) {
      std::cerr << "fareway: --clock wants YYYY-MM-DDTHH:MM:SS, got " << o.clock << "\n";
      return 2;
    }
    session.clock = *start;
  }
  if (!o.hostConfig.empty()) {
    std::string why;
    auto text = fareway::ReadInputFile(o.hostConfig, why);
    if (!text) {
      std::cerr << "fareway: cannot read the host configuration " << o.hostConfig << ": " << why << "\n";
      return 2;
    }
    const std::filesystem::path file(o.hostConfig);
    auto config = fareway::HostSimConfig::Parse(*text, file.string(), file.parent_path());
    if (!config) {
      std::cerr << "fareway: cannot use the host configuration " << o.hostConfig << "\n";
      return 2;
    }
    session.hostConfig = std::move(*config);
  }

  fareway::ParsedScript script;
  if (o.script.empty()) {
    script = fareway::ParseScript(std::string(fareway::kDemoScript));
  } else {
    std::string why;
    // A lone hyphen means standard input; a file of that name has to be given as ./- instead.
    auto text = o.script == "-" ? fareway::ReadInputStream(std::cin, why) : fareway::ReadInputFile(o.script, why);
    if (!text) {
      std::cerr << "fareway: cannot read the script " << o.script << ": " << why << "\n";
      return 2;
    }
    script = fareway::ParseScript(*text);
  }

#ifdef FAREWAY_HAVE_DESKTOP
  // Without --headless the game opens its window; it plays headless only when there is none.
  if (!o.headless) {
    fareway::WindowedOptions windowed;
    windowed.seedGiven = o.seedGiven;
    // Without --window the text is empty, nothing is parsed and the default size stays.
    if (auto size = ParseWindowSize(o.window)) std::tie(windowed.window.width, windowed.window.height) = *size;
    // A null script tells the window that a player is at the controls, so the demo parsed above
    // serves only as the fallback. RunWindowed moves the options out only after the window and
    // renderer have opened; when it returns nothing they are still whole for the headless game
    // below.
    if (auto code = fareway::RunWindowed(session, o.script.empty() ? nullptr : &script, events, windowed))
      return *code;
  }
#endif
  fareway::GameSession game(std::move(session));
  fareway::ScenarioRunner runner(game, events);
  return runner.Run(script);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Fareway: pick a car, pick up a passenger, drive them to their stop."};
  Options o;
  app.add_flag("--headless", o.headless, "Play without a window; events as JSON lines on standard output");
  app.add_option("--script", o.script, "Scenario file, or - for standard input (default: the demo)");
  app.add_option("--data-dir", o.dataDir, "Where the saved game lives (default: the user's data folder)");
  app.add_option("--lang", o.lang, "Device language")->check(CLI::IsMember({"en", "zh"}));
  app.add_option("--host", o.host, "Who answers the game's host commands")->check(CLI::IsMember({"auto", "manual"}));
  app.add_option("--host-config", o.hostConfig, "JSON for the built-in host")->check(CLI::ExistingFile);
  auto* seed = app.add_option("--seed", o.seed, "Seed of every random draw (the window's default: from the clock)");
  app.add_option("--clock", o.clock, "Local wall-clock time at start, YYYY-MM-DDTHH:MM:SS");
  app.add_option("--fps", o.fps, "Frames per simulated second")->check(CLI::Range(1, 1000));
  app.add_option("--window", o.window, "The window's size at start, WxH (default 1280x720)")
      ->check([](const std::string& v) { return ParseWindowSize(v) ? std::string() : "wants WxH, e.g. 2400x1080"; });
  try {
    app.parse(argc, argv);
    // The count is known only after parsing.
    o.seedGiven = seed->count() > 0;
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help as a parse error too, with code 0. Its various codes for bad arguments
    // are folded into 2, the same code as for an unreadable input file.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  try {
#ifndef FAREWAY_HAVE_DESKTOP
    if (!o.headless) std::fprintf(stderr, "fareway: no window yet; playing the headless demo\n");
#endif
    return RunHeadless(o);
  } catch (const std::exception& e) {
    // Goes to stderr, since standard output carries the event lines.
    std::fprintf(stderr, "fareway: internal error: %s\n", e.what());
    return 1;
  }
}
