/*
 * Sends game commands to the host and parks the callbacks that wait for answers. The callback's
 * type picks the Control overload, which forwards to one registering function; that one logs,
 * stores the callback on the receiver and only then sends through ClientCell, so an answer that
 * comes at once finds its callback. Video, text and path requests have one slot each, where a
 * newer request replaces the older, while picture and channel requests queue up. Audio commands
 * need no receiver and pack their arguments into one text.
 */
#include "host/client_ide_system.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/host/host_bridge.h"
#include "host/client_ide_message.h"

namespace fareway {

namespace {

// The position is the command number, so the order must not change: 1 is PlayMusic, 8 is
// PauseSound.
constexpr std::array<const char*, 9> kAudioCommands = {"",          "PlayMusic", "PlaySound",  "OpenMusic", "OpenSound",
                                                       "StopMusic", "StopSound", "PauseMusic", "PauseSound"};

// The audio times travel as plain decimals: no exponent form ("1e-05") may slip out.
// Shortest digits that read back as the same float: 0 -> "0", 1.5 -> "1.5".
std::string PlainDecimal(float value) {
  // Fixed notation of a float needs about 50 characters at most, for values near 1e-38, so 64 are
  // enough.
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return ec == std::errc{} ? std::string(text, end) : "0";
}

// The second name is what the `test` overloads make of the first. Only these two names make
// IS_HOST_CLIENT store its callback.
bool IsVideo(const std::string& name) { return name == "ADShowVideo" || name == "TestADShowVideo"; }

// Every form that leaves a callback needs the receiver to hold it.
ClientIdeMessage* ReceiverFor(const std::string& name) {
  ClientIdeMessage* receiver = ClientIdeMessage::Instance();
  // Callers return on null without sending, since the host's answer would find no callback.
  if (!receiver) fw::LogError(fmt::format("Host command '{}' not sent: the host receiver does not exist", name));
  return receiver;
}

}  // namespace

void ClientIdeSystem::Control(const std::string& name) { IS_HOST_CLIENT(name, "", nullptr); }

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter) {
  IS_HOST_CLIENT(name, parameter, nullptr);
}

// The host takes texts only, so 103 travels as "103".
void ClientIdeSystem::Control(const std::string& name, int index) {
  IS_HOST_CLIENT(name, std::to_string(index), nullptr);
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, BoolCallback cb) {
  IS_HOST_CLIENT(name, parameter, std::move(cb));
}

void ClientIdeSystem::Control(const std::string& name, TextCallback cb) { Is_HOST_RPK_YSVAL(name, std::move(cb)); }

void ClientIdeSystem::Control(const std::string& name, PathsCallback cb) { IS_HOST_AB_PATH(name, "", std::move(cb)); }

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, SpriteCallback cb) {
  IS_HOST_CLIENT_IMG(name, parameter, std::move(cb));
}

void ClientIdeSystem::Control(const std::string& name, int parameter, SpriteCallback cb) {
  IS_HOST_CLIENT_IMG(name, std::to_string(parameter), std::move(cb));
}

// The spelled-out type is the same as ChannelCallback.
void ClientIdeSystem::Control(const std::string& name, std::function<void(const ChannelObj&)> cb) {
  IS_HOST_CLIENT_CHANNEL(name, "", std::move(cb));
}

void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, ChannelCallback cb) {
  IS_HOST_CLIENT_CHANNEL(name, parameter, std::move(cb));
}

void ClientIdeSystem::Control(int name, const std::string& res, bool loop, float openTime, float duration) {
  IS_AUDIO_CLIENT(name, res, loop, openTime, duration);
}

// The shorter audio forms fill in what is missing: loop is true and both times are 0. Control(1,
// "bgm") sends PlayMusic with "bgm_true_0_0".
void ClientIdeSystem::Control(int name, const std::string& res, bool loop) { IS_AUDIO_CLIENT(name, res, loop, 0, 0); }

void ClientIdeSystem::Control(int name, const std::string& res) { IS_AUDIO_CLIENT(name, res, true, 0, 0); }

void ClientIdeSystem::Control(int name) { IS_AUDIO_CLIENT(name, "", true, 0, 0); }

void ClientIdeSystem::IS_HOST_CLIENT(const std::string& name, const std::string& parameter, BoolCallback cb) {
  fw::LogInfo("<color=#005aff> ============== Cell: " + name + " , parame: " + parameter + " ============ </color>");
  if (IsVideo(name)) {
    ClientIdeMessage* receiver = ReceiverFor(name);
    // Only video commands stop here; the others are sent even when no receiver exists.
    if (!receiver) return;
    // A video command without a callback stores an empty one, which also drops the pending one.
    receiver->Action = std::move(cb);  // one video at a time: a newer request replaces the pending one
  }
  ClientCell(name, parameter);
}

void ClientIdeSystem::Is_HOST_RPK_YSVAL(const std::string& name, TextCallback cb) {
  fw::LogInfo("<color=#fbff00> ============== Cell: " + name + " , parame: 隐私政策内容 ============ </color>");
  ClientIdeMessage* receiver = ReceiverFor(name);
  if (!receiver) return;
  // One slot: a second request before the answer takes the first one's place.
  receiver->ActionString = std::move(cb);
  ClientCell(name, "");
}

void ClientIdeSystem::IS_HOST_AB_PATH(const std::string& name, const std::string& parameter, PathsCallback cb) {
  fw::LogInfo("<color=#fbff00> ============== Cell: " + name + " , parame: " + parameter + " ============ </color>");
  ClientIdeMessage* receiver = ReceiverFor(name);
  if (!receiver) return;
  receiver->ActionAb = std::move(cb);
  ClientCell(name, parameter);
}

void ClientIdeSystem::IS_HOST_CLIENT_IMG(const std::string& name, const std::string& parameter, SpriteCallback cb) {
  fw::LogInfo("<color=#fbff11> ============== Cell: " + name + " , parame: " + parameter + " ============ </color>");
  ClientIdeMessage* receiver = ReceiverFor(name);
  if (!receiver) return;
  // Answers are matched by order alone, so each request must add exactly one entry, an empty
  // callback included.
  receiver->ActionIMG.push_back(std::move(cb));
  ClientCell(name, parameter);
}

void ClientIdeSystem::IS_HOST_CLIENT_CHANNEL(const std::string& name, const std::string& parameter,
                                             ChannelCallback cb) {
  fw::LogInfo("<color=#fbff00> ============== Cell: " + name + " , parame: " + parameter + " ============ </color>");
  ClientIdeMessage* receiver = ReceiverFor(name);
  if (!receiver) return;
  // Queued like the pictures: each callChannel that is not refused serves the oldest entry.
  receiver->ActionCh.push_back(std::move(cb));
  ClientCell(name, parameter);
}

void ClientIdeSystem::IS_AUDIO_CLIENT(int name, const std::string& str, bool open, float openTime, float duration) {
  // Guards the array access below; the range in the message follows the table's nine entries and
  // must change with it.
  if (name < 0 || name >= static_cast<int>(kAudioCommands.size())) {
    fw::LogError(fmt::format("Audio command {} not sent: the command number must be 0 to 8", name));
    return;
  }
  // Four fields joined by underscores: "bgm", true, 1.5 and 0 give "bgm_true_1.5_0".
  ClientCell(kAudioCommands[name], fmt::format("{}_{}_{}_{}", str, open ? "true" : "false", PlainDecimal(openTime),
                                               PlainDecimal(duration)));
}

// Each command that is not refused ends here, onReady included, so this is the one place to change
// the transport.
void ClientIdeSystem::ClientCell(const std::string& name, const std::string& parameter) {
  fw::GetHostBridge().Send(name, parameter);
}

}  // namespace fareway
