/*
 * Wires one game together in a fixed order: the store is opened first because the runtime takes
 * ownership of it, then Report hooks the event stream to the runtime, and only then are the
 * store's opening errors logged, so they reach the stream too. The host comes last. After
 * construction, Boot opens the first scene and the frame methods step the runtime by the same
 * FrameDelta. The event stream is held by raw pointer, so it must outlive the session.
 */
#include "session/game_session.h"

#include <cstdlib>

#include "core/bk_music.h"
#include "core/ui_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/host/host_bridge.h"
#include "engine/bundle/bundles.h"
#include "engine/net/downloader.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "host/sim/host_simulator.h"

namespace fareway {

namespace {

// Every engine log line as a `log` event.
class EventLogSink final : public fw::LogSink {
 public:
  explicit EventLogSink(EventStream* events) : events_(events) {}
  void Write(fw::LogLevel level, std::string_view text) override {
    events_->Emit("log", {{"text", std::string(text)}, {"level", level == fw::LogLevel::Error ? "error" : "info"}});
  }

 private:
  EventStream* events_;
};

// "Sounds/Button" for assets/Sounds/Button.wav: the path the game plays it by.
std::string ClipPath(const fw::AudioClip& clip) {
  const auto root = fw::Runtime::Current().GetResources().Root();
  std::error_code ec;
  auto relative = std::filesystem::relative(clip.File(), root, ec);
  // A clip from outside the main assets root gives a path starting with "..", for example
  // ../extra/Ping.wav; it is reported by its plain name instead, as is a clip whose path cannot be
  // worked out.
  if (ec || relative.empty() || *relative.begin() == "..") return clip.Name();
  relative.replace_extension();
  return relative.generic_string();
}

std::unique_ptr<fw::Store> OpenStore(const std::optional<std::filesystem::path>& dataDir,
                                     std::vector<std::string>& errors) {
  if (!dataDir) return std::make_unique<fw::Store>();
  // The runtime's log does not exist yet: keep what opening says and tell it after.
  // The store keeps no hold on this log; its saves report to the runtime's.
  fw::Log log;
  // Shared with the log, yet still held here so its lines can be read once opening is over.
  auto sink = std::make_shared<fw::MemoryLogSink>();
  log.AddSink(sink);
  auto store = fw::OpenSqliteStore(*dataDir / "fareway.db", log);
  for (const auto& line : sink->Lines()) errors.push_back(line.text);
  return store;
}

}  // namespace

std::filesystem::path GameSession::DefaultDataDir() {
  // An empty variable counts as unset, so it never yields a relative "fareway" path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "fareway";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "fareway";
  return std::filesystem::current_path() / "fareway-data";
}

// A rate of 0 or less becomes 60, which keeps FrameDelta from dividing by zero; 60 gives steps of
// about 0.0167 s.
GameSession::GameSession(SessionOptions options) : events_(options.events), fps_(options.fps > 0 ? options.fps : 60) {
  fw::RuntimeOptions rt;
  rt.assetsDir = options.assetsDir;
  rt.extraAssetsDirs = options.extraAssetsDirs;
  rt.store = OpenStore(options.dataDir, storeOpenErrors_);
  rt.seed = options.seed;
  rt.systemLanguage = options.language;
  if (options.clock) {
    rt.clockStart = *options.clock;
  } else {
    rt.clockStart = fw::SystemClock().Now();
  }
  runtime_ = std::make_unique<fw::Runtime>(std::move(rt));

  if (events_) Report();
  for (const auto& line : storeOpenErrors_) runtime_->GetLog().Error(line);

  if (options.dataDir) runtime_->Get<fw::Downloader>().SetCacheDir(*options.dataDir / "cache");
  if (options.dataDir) runtime_->Get<fw::Bundles>().SetCacheDir(*options.dataDir / "bundles");

  fw::HostBridge& bridge = fw::GetHostBridge();
  bridge.SetReceiverName("ClientIdeMessage");
  if (options.transport) {
    // host_ stays null on this branch, so Host() returns null when the caller brings a transport.
    bridge.SetTransport(options.transport);
  } else {
    host_ = &HostSimulator::Install(options.manualHost ? HostSimulator::Mode::Manual : HostSimulator::Mode::Auto,
                                    std::move(options.hostConfig));
  }
}

GameSession::~GameSession() = default;

void GameSession::Report() {
  fw::Runtime& rt = *runtime_;
  EventStream* events = events_;
  rt.GetLog().AddSink(std::make_shared<EventLogSink>(events));
  fw::HostBridge& bridge = rt.Get<fw::HostBridge>();
  bridge.sent.Connect([events](const std::string& name, const std::string& param) {
    events->Emit("send", {{"name", name}, {"param", param}});
  });
  bridge.delivered.Connect([events](const std::string&, const std::string& method, const std::string& arg) {
    events->Emit("callback", {{"name", method}, {"arg", arg}});
  });
  rt.Scenes().sceneLoaded.Connect([events](const fw::Scene& scene) {
    events->Emit("scene", {{"name", scene.name}, {"index", scene.buildIndex}});
  });
  rt.timeScaleChanged.Connect([events](float value) { events->Emit("timescale", {{"value", value}}); });
  rt.Get<fw::AudioSystem>().playbackStarted.Connect([events](const fw::AudioSource& source, const fw::AudioClip& clip) {
    const BKMusic* player = BKMusic::Find();
    // The source is music only if it is the very object BKMusic holds as bgmSource; with no player
    // found, the clip is reported as "sound".
    const bool music = player && &source == player->bgmSource.Get();
    events->Emit("sound", {{"clip", ClipPath(clip)}, {"kind", music ? "music" : "sound"}});
  });
  UIManager::Instance().panelChanged.Connect([events](const std::string& name, std::string_view op) {
    events->Emit("panel", {{"name", name}, {"op", std::string(op)}});
  });
}

void GameSession::Boot() {
  if (booted_) return;
  // Set before the load, so a later Boot does nothing even if the first one found no scene.
  booted_ = true;
  fw::SceneManager& scenes = runtime_->Scenes();
  // The count is tested first, so NameOf(0) is not asked of an empty scene list.
  if (scenes.SceneCount() == 0 || !scenes.LoadSceneNow(scenes.NameOf(0)))
    runtime_->GetLog().Error("The game has no first scene to open");
}

void GameSession::Frame() { runtime_->Step(FrameDelta()); }

void GameSession::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void GameSession::RunFor(double seconds) { runtime_->RunFor(seconds, FrameDelta()); }

}  // namespace fareway
