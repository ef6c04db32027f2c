// The receiver of the host's callbacks: one object, created in the first scene and
// kept across every scene load. It holds the result callbacks the command channel
// registered, fires each once when its answer comes, keeps the channel
// configuration the menus read, and keeps canvases scaled to the screen. The
// readers behind it are plain functions: channel_config.h, host_pictures.h and
// canvas_fit.h.
//
// The host addresses it by its object's name; every callback takes one text.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "host/channel_obj.h"
#include "host/client_ide_system.h"
#include "host/host_pictures.h"

namespace fw {
struct Scene;
}

namespace fareway {

class ClientIdeMessage : public fw::Component {
 public:
  // The one live receiver, or null.
  static ClientIdeMessage* Instance();
  // The main camera's orthographic size as the scene was loaded.
  static float& OldorthographicSize();

  // Pending results (written by ClientIdeSystem).
  ClientIdeSystem::BoolCallback Action;
  std::deque<ClientIdeSystem::SpriteCallback> ActionIMG;
  std::deque<ClientIdeSystem::ChannelCallback> ActionCh;
  ClientIdeSystem::TextCallback ActionString;
  ClientIdeSystem::PathsCallback ActionAb;

  // The last configuration received.
  Channel initChannel = Channel::Null;
  std::string mail;
  bool showMail = false;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  bool showSideCard = false;
  std::vector<bool> entranceArr;
  std::vector<std::shared_ptr<const fw::Sprite>> customizeImgArr;  // entry k answers image index k + 1
  Platform platform = Platform::Null;
  int32_t safeSize = 0;
  int32_t width = 1280;  // design reference resolution
  int32_t height = 720;

  // Host callbacks.
  void callMsg(const std::string& info);
  void callFail(const std::string& info);
  void callChannel(const std::string& info);
  void callImgArr(const std::string& imgStr);
  void callYSVal(const std::string& text);
  void callAbPath(const std::string& paths);
  void callAcceptOperate(const std::string& type);
  void callSHowPP(const std::string& j);
  void callNaviteData(const std::string& ad);
  void hideNavite();
  void callIconNaviteData(const std::string& ad);
  void hideIconNavite();
  void IconSetActive(const std::string& type);
  void abMask(const std::string& val);
  void AdjustCanvasScalers(const std::string& info);

  // The front end's window changed size.
  void WindowResized(int width, int height);

  ChannelObj CurrentChannelObj() const;

  static std::shared_ptr<const fw::Sprite> ConvertFromBase64(const std::string& text);
  static std::vector<bool> StringToBoolList(const std::string& input, char splitter);

  // An image answer whose picture file (after Base64) is larger than this is refused.
  static constexpr size_t kMaxImageBytes = kMaxHostPictureBytes;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnSceneLoaded(const fw::Scene& scene);
  void AnswerOldestChannelRequest();
  void TakeChannelConfig(const ChannelObj& config);
};

}  // namespace fareway
