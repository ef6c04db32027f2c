/*
 * Turns each text from the host into the answer to a pending request or a call on a behaviour in
 * the scene. Awake claims the per-runtime instance slot, gives the bridge its name and reports
 * ready; Start then hooks scene loads. Result callbacks are taken out of their slot or queue
 * before they run. Ad, mask and privacy calls go through FindBehaviour and CallBehaviour, which
 * know their targets by registered name only, so this code needs none of their headers.
 */
#include "host/client_ide_message.h"

#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/host/host_bridge.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/sprite.h"
#include "host/canvas_fit.h"
#include "host/channel_config.h"
#include "host/host_pictures.h"
#include "host/host_text.h"

namespace fareway {

namespace {

// Reached through fw::PerRuntime instead of plain statics; Instance() and OldorthographicSize()
// both read it.
struct ReceiverStatics {
  fw::Ref<ClientIdeMessage> instance;
  // Stays 0 until a scene loads with an orthographic main camera; a perspective one leaves the
  // earlier size in place.
  float oldOrthographicSize = 0;
};

// Components of the scene whose registered type is (or derives from) typeName; the
// host's delegating callbacks reach their behaviours this way.
fw::Component* FindBehaviour(std::string_view typeName) {
  const fw::TypeInfo* wanted = fw::TypeRegistry::Global().Find(typeName);
  // An unregistered name gives the same null as an absent behaviour, so callers report both with
  // one error line.
  if (!wanted) return nullptr;
  for (fw::Component* c : fw::FindObjectsOfType<fw::Component>()) {
    const fw::TypeInfo* type = c->GetTypeInfo();
    // The first active match wins. The null check on type also lets CallBehaviour use
    // GetTypeInfo() unchecked on what is returned here.
    if (type && type->IsA(*wanted) && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

// Calls a registered method of the behaviour; false when it has none or the
// argument does not suit it.
bool CallBehaviour(fw::Component& c, std::string_view method, const nlohmann::json& arg) {
  const fw::MethodInfo* m = c.GetTypeInfo()->FindMethod(method);
  if (!m) {
    fw::LogError(fmt::format("{} has no method {}", c.TypeName(), method));
    return false;
  }
  return fw::CallMethod(c, *m, arg);
}

}  // namespace

ClientIdeMessage* ClientIdeMessage::Instance() { return fw::PerRuntime<ReceiverStatics>().instance.Get(); }

// A reference, because OnSceneLoaded stores the new size through it.
float& ClientIdeMessage::OldorthographicSize() { return fw::PerRuntime<ReceiverStatics>().oldOrthographicSize; }

void ClientIdeMessage::Awake() {
  ReceiverStatics& statics = fw::PerRuntime<ReceiverStatics>();
  // A second receiver leaves here, before it can rename the bridge's receiver or send onReady, so
  // the host keeps addressing the first one.
  if (statics.instance && statics.instance.Get() != this) {
    fw::LogInfo("销毁自身");
    fw::Destroy(GetGameObject());
    return;
  }
  fw::LogInfo("赋值自身instance");
  statics.instance = this;
  fw::KeepAcrossLoads(GetGameObject());

  initChannel = Channel::Null;
  showSideCard = false;
  showMail = false;
  moreGames = false;
  ysclBtn = false;
  showAdIcon = false;
  showLogout = false;
  platform = Platform::Null;
  safeSize = 0;
  mail = "";

  // The name must be set before onReady goes out: the host finds this object by it and may call
  // back from then on.
  fw::GetHostBridge().SetReceiverName(GetGameObject()->Name());
  ClientIdeSystem::Control("onReady", "");
}

void ClientIdeMessage::Start() {
  if (Instance() != this) return;  // a second receiver on its way out
  fw::Runtime::Current().Scenes().sceneLoaded.Connect(
      [self = fw::Ref<ClientIdeMessage>(this)](const fw::Scene& scene) {
        // The lambda holds a Ref and tests it on each load, so a null one is passed over instead
        // of called.
        if (self) self->OnSceneLoaded(scene);
      },
      Id());
}

void ClientIdeMessage::callMsg(const std::string& info) {
  fw::LogInfo("接收成功");
  if (info.empty()) return;  // not a success: the video stays pending
  // The slot is emptied before the call, so a callback that asks for another video keeps its new
  // Action, and a repeated answer finds nothing to run.
  if (auto action = std::exchange(Action, nullptr)) action(true);
}

// Unlike callMsg, an empty text counts here too: info is only logged and the pending video gets
// false.
void ClientIdeMessage::callFail(const std::string& info) {
  fw::LogInfo("err：" + info);
  if (auto action = std::exchange(Action, nullptr)) action(false);
}

void ClientIdeMessage::callChannel(const std::string& info) {
  if (info.empty()) {
    fw::LogInfo("使用默认参数");
  } else {
    // Reading starts from the current values, so a field the text does not set keeps what it had.
    ChannelObj config = CurrentChannelObj();
    const bool read = ReadChannelConfig(info, config);
    TakeChannelConfig(config);  // what was read before a refused key stays
    if (!read) return;          // the request stays queued
  }
  // One answer serves one request: with two queued, the second waits for another callChannel.
  AnswerOldestChannelRequest();
}

void ClientIdeMessage::AnswerOldestChannelRequest() {
  // A configuration that nobody asked for has still been stored by callChannel.
  if (ActionCh.empty()) return;
  auto callback = std::move(ActionCh.front());
  ActionCh.pop_front();  // before the call: it may ask again
  if (callback) callback(CurrentChannelObj());
}

// The arguments go by position with seven bools in a row, so two swapped ones would still compile.
ChannelObj ClientIdeMessage::CurrentChannelObj() const {
  return ChannelObj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout, showExit,
                    showSideCard, safeSize, entranceArr);
}

// The counterpart of CurrentChannelObj: a new field must be added to both, or callChannel would
// lose its value.
void ClientIdeMessage::TakeChannelConfig(const ChannelObj& config) {
  initChannel = config.initChannel;
  mail = config.mail;
  moreGames = config.moreGames;
  ysclBtn = config.ysclBtn;
  showMail = config.showMail;
  showAdIcon = config.showAdIcon;
  showLogout = config.showLogout;
  showExit = config.showExit;
  showSideCard = config.showSideCard;
  platform = config.platform;
  safeSize = config.safeSize;
  entranceArr = config.entranceArr;
}

std::vector<bool> ClientIdeMessage::StringToBoolList(const std::string& input, char splitter) {
  // Without the qualifier the member would hide the free function and call itself.
  return fareway::StringToBoolList(input, splitter);
}

void ClientIdeMessage::callImgArr(const std::string& imgStr) { AnswerPictureRequest(imgStr, ActionIMG, customizeImgArr); }

std::shared_ptr<const fw::Sprite> ClientIdeMessage::ConvertFromBase64(const std::string& text) {
  return PictureFromBase64(text);
}

void ClientIdeMessage::callYSVal(const std::string& text) {
  if (text.empty()) fw::LogInfo("没有接收到参数");
  // An empty text is delivered as well, so the requester always hears back.
  if (auto action = std::exchange(ActionString, nullptr)) action(text);
}

void ClientIdeMessage::callAbPath(const std::string& paths) {
  // The host sends the list as a JSON array of texts; "" is an empty list.
  std::vector<std::string> list;
  if (!paths.empty()) {
    const auto parsed = fw::ParseJson(paths, "Bundle path answer refused");
    // Leaves before the exchange below, so a refused answer keeps ActionAb waiting.
    if (!parsed) return;
    // The whole list is checked before any copying: ["a", 1] is refused entirely, while [] passes
    // and gives an empty list.
    const bool ok = parsed->is_array() && std::all_of(parsed->begin(), parsed->end(), [](const nlohmann::json& v) {
                      return v.is_string();
                    });
    if (!ok) {
      fw::LogError("Bundle path answer refused: expected a JSON list of texts, got " + Preview(paths));
      return;
    }
    for (const nlohmann::json& v : *parsed) list.push_back(v.get<std::string>());
  }
  if (auto action = std::exchange(ActionAb, nullptr)) action(list);
}

void ClientIdeMessage::callAcceptOperate(const std::string& type) {
  fw::Component* receiver = FindBehaviour("NOperateFunction");
  if (!receiver) {
    fw::LogError("callAcceptOperate '" + Preview(type) + "' ignored: no NOperateFunction in the scene");
    return;
  }
  CallBehaviour(*receiver, "AcceptOperate", type);
}

void ClientIdeMessage::callSHowPP(const std::string& j) {
  fw::Component* gate = FindBehaviour("NPrivacyPolicy");
  if (!gate) {
    fw::LogError("callSHowPP '" + Preview(j) + "' ignored: no NPrivacyPolicy in the scene");
    return;
  }
  // Only the exact text "jump" opens the game; anything else, "" included, shows the policy. The
  // nullptr becomes a JSON null, used here for calls that carry no value.
  CallBehaviour(*gate, j == "jump" ? "openGame" : "showPPScene", nullptr);
}

void ClientIdeMessage::callNaviteData(const std::string& ad) {
  fw::LogInfo("接受到调用命令================>");
  const auto record = fw::ParseJson(ad, "Native ad payload");
  // Valid JSON of another kind, such as [1], is refused here as well as a syntax error.
  if (!record || !record->is_object()) {
    fw::LogError("原生加载失败");
    return;
  }
  fw::Component* view = FindBehaviour("ADCanvasInfo");
  if (!view) {
    fw::LogError("请添加广告预制体");
    return;
  }
  if (!CallBehaviour(*view, "showNativeAD", *record)) fw::LogError("原生加载失败");
}

void ClientIdeMessage::hideNavite() {
  fw::Component* view = FindBehaviour("ADCanvasInfo");
  if (!view) {
    fw::LogError("请添加广告预制体");
    return;
  }
  CallBehaviour(*view, "onCallNativeClose", nullptr);
}

// Follows the steps of callNaviteData but targets ADCanvasIconInfo, so the two ad views are shown
// and hidden separately.
void ClientIdeMessage::callIconNaviteData(const std::string& ad) {
  const auto record = fw::ParseJson(ad, "Native icon ad payload");
  if (!record || !record->is_object()) {
    fw::LogError("原生ICON加载失败");
    return;
  }
  fw::Component* view = FindBehaviour("ADCanvasIconInfo");
  if (!view) {
    fw::LogError("请添加ICON广告预制体");
    return;
  }
  if (!CallBehaviour(*view, "showNativeAD", *record)) fw::LogError("原生ICON加载失败");
}

void ClientIdeMessage::hideIconNavite() {
  fw::Component* view = FindBehaviour("ADCanvasIconInfo");
  if (!view) {
    fw::LogError("请添加ICON广告预制体");
    return;
  }
  CallBehaviour(*view, "onCallNativeClose", nullptr);
}

void ClientIdeMessage::IconSetActive(const std::string& type) {
  fw::Component* view = FindBehaviour("ADCanvasIconInfo");
  if (!view) {
    fw::LogError("IconSetActive '" + Preview(type) + "' ignored: no ADCanvasIconInfo in the scene");
    return;
  }
  // Only the exact text "true" shows the icon; "True", "1" and "" hide it. The method receives a
  // JSON boolean, not the text.
  CallBehaviour(*view, "setIconShow", type == "true");
}

void ClientIdeMessage::abMask(const std::string& val) {
  fw::Component* mask = FindBehaviour("NADMask");
  if (!mask) {
    fw::LogError("abMask '" + Preview(val) + "' ignored: no NADMask in the scene");
    return;
  }
  CallBehaviour(*mask, "Show", val);
}

void ClientIdeMessage::OnSceneLoaded(const fw::Scene&) {
  // Must come before AdjustCanvasScalers, which passes the stored size on.
  if (fw::Camera* camera = MainCamera(); camera && camera->orthographic)
    OldorthographicSize() = camera->orthographicSize;
  AdjustCanvasScalers("");
}

// The width and height used here are the design resolution members, not the window's size.
void ClientIdeMessage::AdjustCanvasScalers(const std::string& info) {
  FitCanvasesToScreen(info, width, height, OldorthographicSize());
}

// The parameters hide the members of the same name, so the design resolution stays untouched.
void ClientIdeMessage::WindowResized(int width, int height) {
  fw::LogInfo(fmt::format("Window resized to: {}x{}", width, height));
}

// Methods are looked up by these strings, as CallBehaviour does on other components, so a string
// must stay the same even if its C++ method is renamed.
FW_REGISTER_COMPONENT(ClientIdeMessage, fw::Component) {
  t.Field("customizeImgArr", &ClientIdeMessage::customizeImgArr)
      .Field("width", &ClientIdeMessage::width)
      .Field("height", &ClientIdeMessage::height)
      .Method("callMsg", &ClientIdeMessage::callMsg)
      .Method("callFail", &ClientIdeMessage::callFail)
      .Method("callChannel", &ClientIdeMessage::callChannel)
      .Method("callImgArr", &ClientIdeMessage::callImgArr)
      .Method("callYSVal", &ClientIdeMessage::callYSVal)
      .Method("callAbPath", &ClientIdeMessage::callAbPath)
      .Method("callAcceptOperate", &ClientIdeMessage::callAcceptOperate)
      .Method("callSHowPP", &ClientIdeMessage::callSHowPP)
      .Method("callNaviteData", &ClientIdeMessage::callNaviteData)
      .Method("hideNavite", &ClientIdeMessage::hideNavite)
      .Method("callIconNaviteData", &ClientIdeMessage::callIconNaviteData)
      .Method("hideIconNavite", &ClientIdeMessage::hideIconNavite)
      .Method("IconSetActive", &ClientIdeMessage::IconSetActive)
      .Method("abMask", &ClientIdeMessage::abMask)
      .Method("AdjustCanvasScalers", &ClientIdeMessage::AdjustCanvasScalers);
}

}  // namespace fareway
