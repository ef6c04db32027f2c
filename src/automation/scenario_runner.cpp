/*
 * Plays a parsed script against a game session, one line at a time, and reports errors and dumps
 * as events. Run boots the session when a line first needs frames, then hands each line to
 * Execute, whose outcome decides whether to go on, quit or fail. Waits, timed holds and the
 * driving commands all play their frames through RunFrames, which also ends one-frame key presses.
 * Targets named in a script are turned into live objects by ResolveTarget just before they are
 * used.
 */
#include "automation/scenario_runner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include <fmt/format.h>

#include "automation/drive_commands.h"
#include "core/ui_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/ui/dump_ui.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_system.h"

namespace fareway {

namespace {

// The whole string must be a finite number: "2.5" passes, while "2.5s", "+2.5", "inf" and an empty
// string give nothing.
std::optional<double> Number(const std::string& s) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// From this magnitude on a double rounds to an infinite float (half a step past the
// largest float); below it, to a finite one.
constexpr double kFloatOverflow = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

// Stops at the first character that is no digit, so "3.5" is refused rather than cut to 3; so is a
// value outside the range of int.
std::optional<int> WholeNumber(const std::string& s) {
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// `field` or `field.N` of the panel component: the object it refers to.
fw::GameObject* PanelField(const BasePanel& panel, const std::string& name) {
  const fw::TypeInfo* type = panel.GetTypeInfo();
  if (!type) return nullptr;
  std::string field = name;
  std::optional<size_t> index;
  // "stars.2" means entry 2, counted from zero, of the field "stars". When the part after the last
  // dot is no whole number, or is negative, the full name is looked up as it stands.
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) {
    if (auto n = WholeNumber(name.substr(dot + 1)); n && *n >= 0) {
      field = name.substr(0, dot);
      index = static_cast<size_t>(*n);
    }
  }
  const fw::FieldInfo* info = type->FindField(field);
  if (!info || !info->isReference) return nullptr;
  const auto targets = info->targets(panel);
  // An index past the end gives null. Without an index the field must refer to exactly one object,
  // since picking one of several would be a guess.
  if (index) return *index < targets.size() ? targets[*index] : nullptr;
  return targets.size() == 1 ? targets.front() : nullptr;
}

Json StoreDump() {
  Json out = Json::object();
  for (const auto& [key, value] : fw::Runtime::Current().GetStore().Entries()) {
    Json entry;
    entry["type"] = std::string(fw::StoreTypeName(fw::TypeOf(value)));
    // Visiting the variant keeps the value's own JSON type, so a stored string "5" and a stored
    // int 5 stay distinct.
    std::visit([&entry](const auto& v) { entry["value"] = v; }, value);
    out[key] = entry;
  }
  return out;
}

}  // namespace

// Run asks this before Execute to know whether the game must be booted first, so a command that
// plays frames has to be listed here. A hold without seconds only presses the key and plays none.
bool RunsFrames(const ScriptLine& line) {
  const std::string& command = line.command;
  return command == "frames" || command == "wait" || command == "wait-real" || command == "autodrive" ||
         (command == "hold" && line.args.size() == 2);
}

ScenarioRunner::ScenarioRunner(GameSession& session, EventStream& events) : session_(session), events_(events) {}

// A leading slash walks the scene from a root, as in "/Root/Child"; otherwise the part before the
// first slash names a live panel and the rest something inside it. Null comes back with the reason
// in error.
fw::GameObject* ScenarioRunner::ResolveTarget(const std::string& target, std::string& error) {
  if (target.empty()) {
    error = "no target given";
    return nullptr;
  }
  if (target.front() == '/') {
    const std::string path = target.substr(1);
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    // Roots may share a name, so a root that lacks the rest of the path does not end the search;
    // the next one of that name is tried.
    for (const auto& root : fw::RootObjects()) {
      if (root->Name() != rootName) continue;
      fw::GameObject* found = slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
      if (found) return found;
    }
    error = "no scene object at " + target;
    return nullptr;
  }
  const size_t slash = target.find('/');
  const std::string panelName = target.substr(0, slash);
  BasePanel* panel = UIManager::Instance().FindPanel(panelName);
  if (!panel) {
    error = "no live panel " + panelName;
    return nullptr;
  }
  if (slash == std::string::npos) return panel->GetGameObject();
  const std::string name = target.substr(slash + 1);
  // The order decides what an ambiguous name means: a field of the panel component wins over a
  // descendant of that name, and a path is tried last.
  if (fw::GameObject* byField = PanelField(*panel, name)) return byField;
  if (fw::GameObject* byName = panel->GetGameObject()->FindDescendant(name)) return byName;
  if (fw::GameObject* byPath = panel->GetGameObject()->Find(name)) return byPath;
  error = "no " + name + " in " + panelName;
  return nullptr;
}

// A fatal error ends the script with exit code 2; any other is only reported, and the script can
// still end with 0.
ScenarioRunner::Outcome ScenarioRunner::Error(const ScriptLine& line, const std::string& text, bool fatal) {
  events_.Emit("error", {{"line", line.number}, {"text", text}});
  return fatal ? Outcome::Fail : Outcome::Next;
}

// Keys are released after the first frame played, not after the last, so the rest of a longer run
// sees them up. With zero frames nothing is released and a pending press waits for the next frame.
void ScenarioRunner::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    session_.Frame();
    // A `key` press lasts exactly one frame.
    for (fw::Key key : releaseAfterFrame_) session_.Runtime().GetInput().SetKey(key, false);
    releaseAfterFrame_.clear();
  }
}

void ScenarioRunner::RunFor(double seconds) {
  // The small margin absorbs rounding in the summed clock: ten steps of 0.1 add up to
  // 0.9999999999999999, which would otherwise cost an eleventh frame in a wait of 1 second. A wait
  // of 0 plays none.
  const double end = session_.Runtime().GetTime().unscaledTime + seconds - 1e-9;
  while (session_.Runtime().GetTime().unscaledTime < end) RunFrames(1);
}

void ScenarioRunner::RunPaced(double seconds) {
  // Frame k ends no sooner than k frames' worth of wall-clock time after the start, so
  // work off the main thread (downloads) gets the real time the game clock says.
  const auto start = std::chrono::steady_clock::now();
  const double begin = session_.Runtime().GetTime().unscaledTime;
  const double end = begin + seconds - 1e-9;
  while (session_.Runtime().GetTime().unscaledTime < end) {
    RunFrames(1);
    // Measured from the start rather than from the last frame, so sleep errors don't add up. If
    // 0.5 s of game time took 0.3 s, this sleeps about 0.2 s; when the game is behind, it doesn't
    // sleep at all.
    const std::chrono::duration<double> elapsed(session_.Runtime().GetTime().unscaledTime - begin);
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(elapsed));
  }
}

void ScenarioRunner::Dump(const ScriptLine&, const std::string& what, const Json& data) {
  events_.Emit("dump", {{"what", what}, {"data", data}});
}

// Returns the exit code: 0 at the end of the script or on quit, 2 once a line fails.
int ScenarioRunner::Run(const ParsedScript& script) {
  for (const ScriptLine& line : script.lines) {
    // Booting waits for the first line that plays frames, so store-set, clock or screen lines
    // ahead of it act before the game starts.
    if (!session_.Booted() && RunsFrames(line)) session_.Boot();
    switch (Execute(line)) {
      case Outcome::Next: break;
      case Outcome::Quit: return 0;
      case Outcome::Fail: return 2;
    }
  }
  return 0;
}

// Each branch checks its arguments before it acts and returns an outcome; a usage error is always
// fatal.
ScenarioRunner::Outcome ScenarioRunner::Execute(const ScriptLine& line) {
  const std::string& cmd = line.command;
  const auto& args = line.args;
  fw::Runtime& rt = session_.Runtime();
  auto usage = [&](const char* form) { return Error(line, fmt::format("usage: {}", form), true); };

  if (cmd == "frames") {
    auto n = args.size() == 1 ? WholeNumber(args[0]) : std::nullopt;
    if (!n || *n < 0) return usage("frames N");
    RunFrames(*n);
    return Outcome::Next;
  }
  if (cmd == "wait") {
    auto s = args.size() == 1 ? Number(args[0]) : std::nullopt;
    if (!s || *s < 0) return usage("wait SECONDS");
    RunFor(*s);
    return Outcome::Next;
  }
  if (cmd == "wait-real") {
    auto s = args.size() == 1 ? Number(args[0]) : std::nullopt;
    // This wait takes real time as well, hence the upper limit that plain wait doesn't have.
    if (!s || *s < 0 || *s > 600) return usage("wait-real SECONDS (at most 600)");
    RunPaced(*s);
    return Outcome::Next;
  }
  if (cmd == "click" || cmd == "down" || cmd == "up" || cmd == "enter" || cmd == "exit") {
    if (args.size() != 1) return usage("click|down|up|enter|exit TARGET");
    std::string why;
    fw::GameObject* target = ResolveTarget(args[0], why);
    // A target that cannot be found stops the script, unlike a refused press below.
    if (!target) return Error(line, why, true);
    fw::UiSystem& ui = fw::GetUi();
    fw::PointerError refused;
    if (cmd == "click") {
      refused = ui.Click(target);
    } else {
      const fw::PointerEventType type = cmd == "down"    ? fw::PointerEventType::Down
                                        : cmd == "up"    ? fw::PointerEventType::Up
                                        : cmd == "enter" ? fw::PointerEventType::Enter
                                                         : fw::PointerEventType::Exit;
      refused = ui.Send(type, target);
    }
    // A finger that cannot reach the control changes nothing; the script goes on.
    if (refused) return Error(line, fmt::format("{} {}: {}", cmd, args[0], *refused), false);
    return Outcome::Next;
  }
  if (cmd == "key" || cmd == "hold" || cmd == "release") {
    const bool timed = cmd == "hold" && args.size() == 2;
    auto seconds = timed ? Number(args[1]) : std::nullopt;
    // Only hold may take a second argument, and it must be a number of at least zero. Without it
    // the key stays down until a release line.
    if ((args.size() != 1 && !timed) || (timed && (!seconds || *seconds < 0)))
      return usage("key|hold|release NAME, hold NAME SECONDS");
    auto key = fw::KeyFromName(args[0]);
    if (!key) return Error(line, "unknown key " + args[0], true);
    rt.GetInput().SetKey(*key, cmd != "release");
    // Queued rather than released here, as no frame has seen the press yet. Two key lines in a row
    // are thus both down in the next frame.
    if (cmd == "key") releaseAfterFrame_.push_back(*key);
    if (timed) {
      RunFor(*seconds);
      // Released once the time has run; with 0 seconds no frame is played in between, so none sees
      // the key down.
      rt.GetInput().SetKey(*key, false);
    }
    return Outcome::Next;
  }
  if (cmd == "host") {
    if (args.size() != 1) return usage("host NAME [ARG]");
    fw::GetHostBridge().DeliverToReceiver(args[0], line.tail);
    return Outcome::Next;
  }
  if (cmd == "clock") {
    // The sign is required, so "90" is a usage error. The plus is cut off because Number refuses
    // it, while the minus stays: "+90" gives 90 and "-30" gives -30.
    auto s = args.size() == 1 && !args[0].empty() && (args[0][0] == '+' || args[0][0] == '-')
                 ? Number(args[0][0] == '+' ? args[0].substr(1) : args[0])
                 : std::nullopt;
    if (!s) return usage("clock +SECONDS|-SECONDS");
    // A move of more than about 31 years is no test of this game, only an overflow.
    constexpr double kMaxClockMove = 1e9;
    if (std::fabs(*s) > kMaxClockMove) return Error(line, fmt::format("clock: at most {:.0f} seconds either way", kMaxClockMove), true);
    rt.GetClock().Advance(*s);
    return Outcome::Next;
  }
  if (cmd == "store-set") {
    if (args.size() != 2) return usage("store-set KEY int|float|string VALUE");
    const std::string& key = args[0];
    const std::string& type = args[1];
    fw::Store& store = rt.GetStore();
    if (type == "int") {
      // The value is taken from line.tail; args holds just the key and the type.
      auto v = WholeNumber(line.tail);
      if (!v) return Error(line, "store-set: not a whole number: " + line.tail, true);
      store.SetInt(key, *v);
    } else if (type == "float") {
      auto v = Number(line.tail);
      if (!v) return Error(line, "store-set: not a number: " + line.tail, true);
      // The game never stores an infinity: a number that would round to one is refused.
      if (std::fabs(*v) >= kFloatOverflow) return Error(line, "store-set: beyond the float range: " + line.tail, true);
      store.SetFloat(key, static_cast<float>(*v));
    } else if (type == "string") {
      store.SetString(key, line.tail);
    } else {
      return usage("store-set KEY int|float|string VALUE");
    }
    // Reached only after a successful set: a refused value has returned above, leaving the store
    // as it was.
    store.Save();
    return Outcome::Next;
  }
  // Has to come before the dump branch, which has no case for "dump car" and would answer it with
  // a usage error.
  if (IsDriveCommand(cmd, args)) {
    std::optional<Json> car;
    // The driving code plays its frames through RunFrames too, so a pending key press ends after
    // one frame there as well.
    const DriveResult failed = RunDriveCommand(cmd, args, [this] { RunFrames(1); }, car);
    if (car) Dump(line, "car", *car);
    return failed ? Error(line, failed->text, failed->fatal) : Outcome::Next;
  }
  if (cmd == "dump") {
    if (args.empty()) return usage("dump store|panels|ui TARGET|scene|car|audio");
    const std::string& what = args[0];
    if (what == "store" && args.size() == 1) {
      Dump(line, what, StoreDump());
    } else if (what == "panels" && args.size() == 1) {
      Json panels = Json::array();
      for (const auto& [name, ref] : UIManager::Instance().Panels()) {
        // The panel list can hold references whose panel is gone; those are left out.
        if (BasePanel* p = ref.Get()) {
          panels.push_back({{"name", name},
                            {"active", p->GetGameObject()->ActiveSelf()},
                            {"sibling", p->GetGameObject()->GetSiblingIndex()}});
        }
      }
      Dump(line, what, panels);
    } else if (what == "ui" && args.size() == 2) {
      std::string why;
      fw::GameObject* target = ResolveTarget(args[1], why);
      if (!target) return Error(line, why, true);
      Dump(line, what, fw::DumpUi(target));
    } else if (what == "scene" && args.size() == 1) {
      // Roots kept across loads are not listed, though ResolveTarget still finds them by "/Name".
      Json roots = Json::array();
      for (const auto& root : fw::RootObjects())
        if (!root->IsKeptAcrossLoads()) roots.push_back(root->Name());
      Dump(line, what, {{"name", rt.Scenes().ActiveScene().name}, {"roots", roots}});
    } else if (what == "audio" && args.size() == 1) {
      Dump(line, what, {{"listenerVolume", rt.Get<fw::AudioSystem>().ListenerVolume()}});
    } else {
      return usage("dump store|panels|ui TARGET|scene|car|audio");
    }
    return Outcome::Next;
  }
  if (cmd == "screen") {
    constexpr int kMaxScreenSide = 16384;
    auto w = args.size() == 2 ? WholeNumber(args[0]) : std::nullopt;
    auto h = args.size() == 2 ? WholeNumber(args[1]) : std::nullopt;
    // Zero is accepted for either side; negative sizes and those above the limit are refused.
    if (!w || !h || *w < 0 || *h < 0 || *w > kMaxScreenSide || *h > kMaxScreenSide) return usage("screen W H");
    fw::Screen::SetSize(static_cast<int>(*w), static_cast<int>(*h));
    // The callback is optional and runs after the new size is set, so it can already read that
    // size.
    if (resize) resize(static_cast<int>(*w), static_cast<int>(*h));
    return Outcome::Next;
  }
  if (cmd == "screenshot") {
    if (args.size() != 1) return usage("screenshot FILE");
    // Not fatal, so a script with screenshot lines also runs to its end where no screenshot
    // function is set.
    if (!screenshot) return Error(line, "screenshot: only the windowed game can take screenshots", false);
    if (auto failed = screenshot(args[0])) return Error(line, "screenshot: " + *failed, false);
    return Outcome::Next;
  }
  if (cmd == "quit") return Outcome::Quit;
  // A mistyped command stops the script instead of letting later lines run without its effect.
  return Error(line, "unknown command " + cmd, true);
}

}  // namespace fareway
