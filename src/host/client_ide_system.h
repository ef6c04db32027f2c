// The one road from the game to the host layer. Every other screen calls Control;
// commands that expect an answer first register their result callback on the
// receiver (ClientIdeMessage), which fires it when the host answers.
//
// Overloads with a `test` flag send "Test" + name. The flag is an exact bool so that
// Control("ADShowNative", "103") picks the text parameter, not the flag.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/channel_obj.h"

namespace fw {
class Sprite;
}

namespace fareway {

class ClientIdeSystem {
 public:
  using BoolCallback = std::function<void(bool)>;
  using TextCallback = std::function<void(const std::string&)>;
  using PathsCallback = std::function<void(const std::vector<std::string>&)>;
  using SpriteCallback = std::function<void(std::shared_ptr<const fw::Sprite>)>;
  using ChannelCallback = std::function<void(const ChannelObj&)>;

  static void Control(const std::string& name);
  static void Control(const std::string& name, const std::string& parameter);
  static void Control(const std::string& name, int index);
  template <std::same_as<bool> B>
  static void Control(const std::string& name, B test) {
    IS_HOST_CLIENT(Prefixed(name, test), "", nullptr);
  }
  template <std::same_as<bool> B>
  static void Control(const std::string& name, const std::string& parameter, B test) {
    IS_HOST_CLIENT(Prefixed(name, test), parameter, nullptr);
  }
  static void Control(const std::string& name, const std::string& parameter, BoolCallback cb);
  template <std::same_as<bool> B>
  static void Control(const std::string& name, const std::string& parameter, B test, BoolCallback cb) {
    IS_HOST_CLIENT(Prefixed(name, test), parameter, std::move(cb));
  }
  static void Control(const std::string& name, TextCallback cb);
  static void Control(const std::string& name, PathsCallback cb);
  static void Control(const std::string& name, const std::string& parameter, SpriteCallback cb);
  static void Control(const std::string& name, int parameter, SpriteCallback cb);
  static void Control(const std::string& name, std::function<void(const ChannelObj&)> cb);
  static void Control(const std::string& name, const std::string& parameter, ChannelCallback cb);

  // Audio commands; no caller in the game (it plays its sound itself), kept for the host.
  static void Control(int name, const std::string& res, bool loop, float openTime, float duration);
  static void Control(int name, const std::string& res, bool loop);
  static void Control(int name, const std::string& res);
  template <std::same_as<bool> B>
  static void Control(int name, B res) {
    IS_AUDIO_CLIENT(name, "", res, 0, 0);
  }
  static void Control(int name);

  // Registration, then the command. Each writes its log line first.
  static void IS_HOST_CLIENT(const std::string& name, const std::string& parameter, BoolCallback cb);
  static void Is_HOST_RPK_YSVAL(const std::string& name, TextCallback cb);
  static void IS_HOST_AB_PATH(const std::string& name, const std::string& parameter, PathsCallback cb);
  static void IS_HOST_CLIENT_IMG(const std::string& name, const std::string& parameter, SpriteCallback cb);
  static void IS_HOST_CLIENT_CHANNEL(const std::string& name, const std::string& parameter, ChannelCallback cb);
  static void IS_AUDIO_CLIENT(int name, const std::string& str, bool open, float openTime, float duration);

  // The transport: one command to the host, nothing returned.
  static void ClientCell(const std::string& name, const std::string& parameter);

 private:
  static std::string Prefixed(const std::string& name, bool test) { return test ? "Test" + name : name; }
};

}  // namespace fareway
