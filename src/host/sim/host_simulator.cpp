/*
 * Plays the host's side of the bridge: Send takes a command by name and either delivers a callback
 * through HostBridge or tells the observers. Text answers go out within Send itself, but a video
 * waits in video_ until Update, FinishVideo or CloseVideo ends it, all three through EndVideo.
 * Install makes the simulator the bridge's transport and sets the mode and configuration that Send
 * and Update read.
 */
#include "host/sim/host_simulator.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/host/host_bridge.h"
#include "engine/image/base64.h"
#include "host/host_pictures.h"

namespace fareway {

namespace {

// The whole text must be an int: "3" gives 3, while "3x" and " 3" give nothing.
std::optional<int> Number(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The start of a regular file: at most `limit` bytes. Nothing for anything else (a
// folder, a device that never ends), with an error line.
std::optional<std::string> ReadFileStart(const std::filesystem::path& file, size_t limit, std::string_view what) {
  // The error_code overloads report failures without throwing. The type is settled before opening,
  // since opening a pipe can block; a path that does not exist passes this check and fails at the
  // next one.
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    fw::LogError(fmt::format("{} is not a file: {}", what, file.string()));
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    fw::LogError(fmt::format("{} cannot be read: {}", what, file.string()));
    return std::nullopt;
  }
  // A file of 10 bytes with a limit of 4 yields its first 4. The resize to gcount() drops the
  // unread tail if the file shrank after its size was taken.
  std::string bytes(static_cast<size_t>(std::min<uintmax_t>(size, limit)), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace

HostSimulator::HostSimulator(fw::Runtime& runtime) : runtime_(runtime) {}

HostSimulator& HostSimulator::Install(Mode mode, HostSimConfig config) {
  fw::Runtime& runtime = fw::Runtime::Current();
  HostSimulator& sim = runtime.Get<HostSimulator>();
  sim.mode_ = mode;
  sim.config_ = std::move(config);
  // A video in progress is dropped with neither an answer nor OnVideoEnded. Observers and the
  // player-answers setting stay as they were.
  sim.video_.reset();
  runtime.Get<fw::HostBridge>().SetTransport(static_cast<fw::HostTransport*>(&sim));
  return sim;
}

void HostSimulator::AddObserver(std::shared_ptr<HostSimObserver> observer) { observers_.push_back(std::move(observer)); }

void HostSimulator::RemoveObserver(const HostSimObserver* observer) {
  // Matches by address and erases every copy, so an observer added twice goes in one call and an
  // unknown one changes nothing.
  std::erase_if(observers_, [observer](const auto& o) { return o.get() == observer; });
}

template <class F>
void HostSimulator::Notify(F&& f) {
  // The copied pointers also keep each observer alive until the round ends, so one removed midway
  // still gets this call.
  const auto observers = observers_;  // an observer may remove itself
  for (const auto& o : observers) f(*o);
}

void HostSimulator::Answer(const std::string& callback, const std::string& argument) {
  runtime_.Get<fw::HostBridge>().DeliverToReceiver(callback, argument);
}

void HostSimulator::Send(const std::string& name, const std::string& parameter) {
  // Manual mode drops every command, including those that would only reach observers or request a
  // quit.
  if (mode_ == Mode::Manual) return;

  if (name == "onChannelInfo") {
    Answer("callChannel", config_.channel);
  } else if (name == "CustomizeImg") {
    Answer("callImgArr", ImageAnswer(parameter));
  } else if (name == "ADShowVideo" || name == "TestADShowVideo") {
    // A new request replaces the video on screen, as the game's single result slot does.
    const bool automatic = config_.video != HostVideoAnswer::Never && !playerAnswersVideos_;
    // An answerAt of -1 means no automatic answer. Otherwise it is a deadline: a request at 10.0
    // with a delay of 0.5 is due at 10.5. The choice is made now, so a later
    // SetPlayerAnswersVideos does not alter this video.
    video_ = Video{parameter, automatic ? runtime_.GetTime().unscaledTime + config_.videoDelay : -1};
    Notify([&](HostSimObserver& o) { o.OnVideoStarted(parameter); });
  } else if (name == "YinSiZhengCeVal") {
    Answer("callYSVal", config_.policyText);
  } else if (name == "YinSiZhengCe") {
    Notify([&](HostSimObserver& o) { o.OnPolicy(config_.policyText); });
  } else if (name == "onAbPath") {
    const std::vector<std::string> sample{(runtime_.GetResources().Root() / "Bundles" / "Sample.zip").string()};
    // A callback carries a single string, so the list of paths travels as the text of a JSON
    // array.
    Answer("callAbPath", nlohmann::json(config_.bundles.value_or(sample)).dump());
  } else if (name == "onReqOperate") {
    const auto slot = Number(parameter);
    // end() stands for a malformed slot as well as for one without an operation; both go
    // unanswered.
    if (auto it = slot ? config_.operations.find(*slot) : config_.operations.end(); it != config_.operations.end())
      Answer("callAcceptOperate", it->second);
  } else if (name == "ADShowAlert") {
    Notify([&](HostSimObserver& o) { o.OnAlert(parameter); });
  } else if (name == "onVibrateShort" || name == "onVibrateLong") {
    const bool isLong = name == "onVibrateLong";
    Notify([&](HostSimObserver& o) { o.OnVibrate(isLong); });
  } else if (name == "ADShowQuit") {
    // Observers are told first, while the run has not yet been asked to end.
    Notify([](HostSimObserver& o) { o.OnQuit(); });
    runtime_.RequestQuit();
  }
  // Ad placements, logout, side card, more games, reports: the host's own business.
}

void HostSimulator::Update() {
  // The 1e-9 absorbs rounding in the clock: 10.499999999999 already meets a deadline of 10.5,
  // where an exact comparison would answer a frame late.
  if (!video_ || video_->answerAt < 0 || runtime_.GetTime().unscaledTime + 1e-9 < video_->answerAt) return;
  if (config_.video == HostVideoAnswer::Success) EndVideo(true, "success");
  else EndVideo(false, "fail");
}

void HostSimulator::FinishVideo() {
  // This may also end a video that has an automatic deadline; with video_ cleared, Update then
  // sends no second answer.
  if (video_) EndVideo(true, "success");
}

void HostSimulator::CloseVideo() {
  if (video_) EndVideo(false, "closed by the player");
}

void HostSimulator::EndVideo(bool success, const std::string& text) {
  // Cleared before the answer goes out, because the game may react by requesting another video,
  // which a later reset would erase.
  video_.reset();
  Answer(success ? "callMsg" : "callFail", text);
  Notify([success](HostSimObserver& o) { o.OnVideoEnded(success); });
}

std::string HostSimulator::ImageAnswer(const std::string& indexText) const {
  // Index 2 without a picture is answered "2_NVO_"; with one, the Base64 text follows that same
  // prefix.
  const std::string noPicture = indexText + "_NVO_";  // the game shows its own picture
  const auto index = Number(indexText);
  auto it = index ? config_.images.find(*index) : config_.images.end();
  if (it == config_.images.end()) return noPicture;
  // One byte over the cap is enough for the game to refuse a picture that is too large.
  const auto bytes = ReadFileStart(it->second, kMaxHostPictureBytes + 1, fmt::format("Host picture {}", indexText));
  // An unreadable file, already logged by ReadFileStart, is answered like an index with no
  // picture.
  if (!bytes) return noPicture;
  return noPicture + fw::EncodeBase64(*bytes);
}

}  // namespace fareway
