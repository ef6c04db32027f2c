#include "host/client_ide_message.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <span>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/per_runtime.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/scene_manager.h"
#include "engine/image/base64.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"

namespace fareway {

namespace {

struct ReceiverStatics {
  fw::Ref<ClientIdeMessage> instance;
  float oldOrthographicSize = 0;
};

using Json = nlohmann::json;

// Host texts can be long (a whole picture); error lines quote only their start.
std::string Preview(std::string_view text) {
  constexpr size_t kMax = 48;
  return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An enum member by its name (exact case), or by its decimal value as a number or text.
template <class E>
std::optional<E> ReadEnum(const Json& v) {
  std::optional<long long> number;
  if (v.is_number_integer()) {
    number = v.get<long long>();
  } else if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    for (const auto& [name, value] : FwEnumNames(E{}))
      if (text == name) return value;
    if (auto n = ParseInt(text); n && !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())))
      number = *n;
  }
  if (number)
    for (const auto& [name, value] : FwEnumNames(E{}))
      if (static_cast<long long>(value) == *number) return value;
  return std::nullopt;
}

// Components of the scene whose registered type is (or derives from) typeName; the
// host's delegating callbacks reach their behaviours this way.
fw::Component* FindBehaviour(std::string_view typeName) {
  const fw::TypeInfo* wanted = fw::TypeRegistry::Global().Find(typeName);
  if (!wanted) return nullptr;
  for (fw::Component* c : fw::FindObjectsOfType<fw::Component>()) {
    const fw::TypeInfo* type = c->GetTypeInfo();
    if (type && type->IsA(*wanted) && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

// Calls a registered method of the behaviour; false when it has none or the
// argument does not suit it.
bool CallBehaviour(fw::Component& c, std::string_view method, const Json& arg) {
  const fw::MethodInfo* m = c.GetTypeInfo()->FindMethod(method);
  if (!m) {
    fw::LogError(fmt::format("{} has no method {}", c.TypeName(), method));
    return false;
  }
  try {
    m->call(c, arg);
  } catch (const Json::exception& e) {
    fw::LogError(fmt::format("{}.{} could not read its argument: {}", c.TypeName(), method, e.what()));
    return false;
  }
  return true;
}

// Host pictures are PNG or JPEG files. Anything else never reaches the general image
// loader, whose rarer formats trust their headers' sizes.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const bool png = bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin());
  const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  return png || jpeg;
}

std::shared_ptr<const fw::Sprite> HostPicture(std::span<const uint8_t> bytes, const std::string& name) {
  if (!IsPngOrJpeg(bytes)) {
    fw::LogError(name + " refused: the picture is neither PNG nor JPEG");
    return nullptr;
  }
  return fw::Sprite::Decode(bytes, name);  // bytes that are no picture give none (the decoder says why)
}

// The camera the game is seen through: the highest active one.
fw::Camera* MainCamera() {
  fw::Camera* main = nullptr;
  for (fw::Camera* c : fw::FindObjectsOfType<fw::Camera>())
    if (c->Enabled() && (!main || c->depth > main->depth)) main = c;
  return main;
}

}  // namespace

ClientIdeMessage* ClientIdeMessage::Instance() { return fw::PerRuntime<ReceiverStatics>().instance.Get(); }

float& ClientIdeMessage::OldorthographicSize() { return fw::PerRuntime<ReceiverStatics>().oldOrthographicSize; }

void ClientIdeMessage::Awake() {
  ReceiverStatics& statics = fw::PerRuntime<ReceiverStatics>();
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

  fw::GetHostBridge().SetReceiverName(GetGameObject()->Name());
  ClientIdeSystem::Control("onReady", "");
}

void ClientIdeMessage::Start() {
  if (Instance() != this) return;  // a second receiver on its way out
  fw::Runtime::Current().Scenes().sceneLoaded.Connect(
      [self = fw::Ref<ClientIdeMessage>(this)](const fw::Scene& scene) {
        if (self) self->OnSceneLoaded(scene);
      },
      Id());
}

void ClientIdeMessage::callMsg(const std::string& info) {
  fw::LogInfo("接收成功");
  if (info.empty()) return;  // not a success: the video stays pending
  if (auto action = std::exchange(Action, nullptr)) action(true);
}

void ClientIdeMessage::callFail(const std::string& info) {
  fw::LogInfo("err：" + info);
  if (auto action = std::exchange(Action, nullptr)) action(false);
}

void ClientIdeMessage::callChannel(const std::string& info) {
  if (info.empty()) {
    fw::LogInfo("使用默认参数");
  } else {
    const Json config = Json::parse(info, nullptr, false);
    if (config.is_discarded() || !config.is_object()) {
      fw::LogError("Channel configuration refused: not a JSON object: " + Preview(info));
      return;
    }
    // Keys in this order; a bad one abandons the answer, keeping what was read before it.
    const auto bad = [](std::string_view key, const Json& v, std::string_view expected) {
      fw::LogError(fmt::format("Channel configuration refused at \"{}\": expected {}, got {}", key, expected,
                               Preview(v.dump())));
    };
    const auto text = [&](const char* key, std::string& field) {
      auto it = config.find(key);
      if (it == config.end()) return field = "", true;
      if (!it->is_string()) return bad(key, *it, "a string"), false;
      return field = it->get<std::string>(), true;
    };
    const auto flag = [&](const char* key, bool& field) {
      auto it = config.find(key);
      if (it == config.end()) return field = false, true;
      if (!it->is_boolean()) return bad(key, *it, "true or false"), false;
      return field = it->get<bool>(), true;
    };
    const auto member = [&]<class E>(const char* key, E& field, E absent, std::string_view what) {
      auto it = config.find(key);
      if (it == config.end()) return field = absent, true;
      auto value = ReadEnum<E>(*it);
      if (!value) return bad(key, *it, what), false;
      return field = *value, true;
    };
    const auto whole = [&](const char* key, int32_t& field) {
      auto it = config.find(key);
      if (it == config.end()) return field = 0, true;
      const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= INT32_MAX
                        : it->is_number_integer() ? it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX
                                                  : false;
      if (!fits) return bad(key, *it, "a whole number"), false;
      return field = static_cast<int32_t>(it->get<int64_t>()), true;
    };
    const auto entrance = [&](const char* key) {
      auto it = config.find(key);
      if (it == config.end()) return entranceArr.clear(), true;
      if (!it->is_string()) return bad(key, *it, "a string of true/false words"), false;
      return entranceArr = StringToBoolList(it->get<std::string>(), '_'), true;
    };
    const bool read = member("channelName", initChannel, Channel::Null, "a channel name") && text("mail", mail) &&
                      flag("moreGames", moreGames) && flag("ysclBtn", ysclBtn) && flag("showMail", showMail) &&
                      flag("showAdIcon", showAdIcon) && flag("showExit", showExit) &&
                      flag("showLogout", showLogout) &&
                      member("platform", platform, Platform::Null, "a platform name") &&
                      flag("showSideCard", showSideCard) && whole("safeSize", safeSize) && entrance("entrance");
    if (!read) return;  // the request stays queued
  }
  AnswerOldestChannelRequest();
}

void ClientIdeMessage::AnswerOldestChannelRequest() {
  if (ActionCh.empty()) return;
  auto callback = std::move(ActionCh.front());
  ActionCh.pop_front();  // before the call: it may ask again
  if (callback) callback(CurrentChannelObj());
}

ChannelObj ClientIdeMessage::CurrentChannelObj() const {
  return ChannelObj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon, showLogout, showExit,
                    showSideCard, safeSize, entranceArr);
}

std::vector<bool> ClientIdeMessage::StringToBoolList(const std::string& input, char splitter) {
  std::vector<bool> list;
  if (input.empty()) return list;
  size_t begin = 0;
  while (true) {
    const size_t end = input.find(splitter, begin);
    const std::string_view piece = std::string_view(input).substr(begin, end == std::string::npos ? end : end - begin);
    std::string word(Trim(piece));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "true") {
      list.push_back(true);
    } else if (word == "false") {
      list.push_back(false);
    } else {
      fw::LogError("无法将字符串 '" + std::string(piece) + "' 转换为布尔值");
      list.push_back(false);
    }
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return list;
}

void ClientIdeMessage::callImgArr(const std::string& imgStr) {
  static constexpr std::string_view kSeparator = "_NVO_";
  const size_t sep = imgStr.find(kSeparator);
  if (sep == std::string::npos) {
    fw::LogError("Image answer refused: no \"_NVO_\" separator in " + Preview(imgStr));
    return;
  }
  const std::string_view indexText = std::string_view(imgStr).substr(0, sep);
  std::string_view image = std::string_view(imgStr).substr(sep + kSeparator.size());
  image = image.substr(0, image.find(kSeparator));
  const std::optional<int> index = ParseInt(indexText);
  if (!index) {
    fw::LogError("Image answer refused: the index '" + Preview(indexText) + "' is not a whole number");
    return;
  }
  if (ActionIMG.empty()) {
    fw::LogError(fmt::format("Image answer for index {} dropped: no image request is waiting", *index));
    return;
  }
  if (!image.empty()) {
    fw::Base64Error error = fw::Base64Error::None;
    const auto bytes = fw::DecodeBase64(image, kMaxImageBytes, &error);
    if (!bytes) {
      fw::LogError(error == fw::Base64Error::TooLarge
                       ? fmt::format("Image answer for index {} refused: the image is over {} bytes decoded", *index,
                                     kMaxImageBytes)
                       : fmt::format("Image answer for index {} refused: the image text is not valid Base64 ({})",
                                     *index, fw::Base64ErrorText(error)));
      return;
    }
    auto callback = std::move(ActionIMG.front());
    ActionIMG.pop_front();
    auto sprite = HostPicture(*bytes, fmt::format("Host picture {}", *index));
    if (callback) callback(std::move(sprite));
    return;
  }
  if (*index < 1 || static_cast<size_t>(*index) > customizeImgArr.size()) {
    fw::LogError(fmt::format("Image answer refused: there is no default image for index {}", *index));
    return;
  }
  auto callback = std::move(ActionIMG.front());
  ActionIMG.pop_front();
  if (callback) callback(customizeImgArr[static_cast<size_t>(*index - 1)]);
  fw::LogInfo("没有自定义图片使用默认参数");
}

std::shared_ptr<const fw::Sprite> ClientIdeMessage::ConvertFromBase64(const std::string& text) {
  fw::Base64Error error = fw::Base64Error::None;
  const auto bytes = fw::DecodeBase64(text, kMaxImageBytes, &error);
  if (!bytes) {
    fw::LogError(fmt::format("Base64 picture refused: {}", error == fw::Base64Error::TooLarge
                                                               ? fmt::format("over {} bytes decoded", kMaxImageBytes)
                                                               : std::string(fw::Base64ErrorText(error))));
    return nullptr;
  }
  return HostPicture(*bytes, "Base64 picture");
}

void ClientIdeMessage::callYSVal(const std::string& text) {
  if (text.empty()) fw::LogInfo("没有接收到参数");
  if (auto action = std::exchange(ActionString, nullptr)) action(text);
}

void ClientIdeMessage::callAbPath(const std::string& paths) {
  // The host sends the list as a JSON array of texts; "" is an empty list.
  std::vector<std::string> list;
  if (!paths.empty()) {
    const Json parsed = Json::parse(paths, nullptr, false);
    const bool ok = parsed.is_array() && std::all_of(parsed.begin(), parsed.end(), [](const Json& v) {
                      return v.is_string();
                    });
    if (!ok) {
      fw::LogError("Bundle path answer refused: expected a JSON list of texts, got " + Preview(paths));
      return;
    }
    for (const Json& v : parsed) list.push_back(v.get<std::string>());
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
  CallBehaviour(*gate, j == "jump" ? "openGame" : "showPPScene", nullptr);
}

void ClientIdeMessage::callNaviteData(const std::string& ad) {
  fw::LogInfo("接受到调用命令================>");
  const Json record = Json::parse(ad, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    fw::LogError("原生加载失败");
    return;
  }
  fw::Component* view = FindBehaviour("ADCanvasInfo");
  if (!view) {
    fw::LogError("请添加广告预制体");
    return;
  }
  if (!CallBehaviour(*view, "showNativeAD", record)) fw::LogError("原生加载失败");
}

void ClientIdeMessage::hideNavite() {
  fw::Component* view = FindBehaviour("ADCanvasInfo");
  if (!view) {
    fw::LogError("请添加广告预制体");
    return;
  }
  CallBehaviour(*view, "onCallNativeClose", nullptr);
}

void ClientIdeMessage::callIconNaviteData(const std::string& ad) {
  const Json record = Json::parse(ad, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    fw::LogError("原生ICON加载失败");
    return;
  }
  fw::Component* view = FindBehaviour("ADCanvasIconInfo");
  if (!view) {
    fw::LogError("请添加ICON广告预制体");
    return;
  }
  if (!CallBehaviour(*view, "showNativeAD", record)) fw::LogError("原生ICON加载失败");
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
  if (fw::Camera* camera = MainCamera(); camera && camera->orthographic)
    OldorthographicSize() = camera->orthographicSize;
  AdjustCanvasScalers("");
}

void ClientIdeMessage::AdjustCanvasScalers(const std::string& info) {
  int sw = fw::Screen::Width();
  int sh = fw::Screen::Height();
  if (!info.empty()) {
    const size_t sep = info.find('_');
    const auto w = sep == std::string::npos ? std::nullopt : ParseInt(std::string_view(info).substr(0, sep));
    const auto h = sep == std::string::npos ? std::nullopt : ParseInt(std::string_view(info).substr(sep + 1));
    if (!w || !h) {
      fw::LogError("AdjustCanvasScalers refused: expected width_height in pixels, got " + Preview(info));
      return;
    }
    sw = *w;
    sh = *h;
  }
  if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0) {
    fw::LogError(fmt::format("AdjustCanvasScalers refused: screen {}x{} against design {}x{} has no aspect ratio", sw,
                             sh, width, height));
    return;
  }
  const double r = static_cast<double>(sw) / sh;
  const double ref = static_cast<double>(width) / height;
  const float match = r < ref ? 0.0f : 1.0f;  // narrower than the design: keep the width

  if (fw::Camera* camera = MainCamera(); camera && camera->orthographic) {
    // The view only ever widens, never crops the design.
    const float b = static_cast<float>(ref * OldorthographicSize() / r);
    camera->orthographicSize = b > OldorthographicSize() ? b : OldorthographicSize();
  }
  for (fw::Canvas* canvas : fw::FindObjectsOfType<fw::Canvas>(true)) {
    fw::CanvasScaler* scaler = canvas->GetComponent<fw::CanvasScaler>();
    if (!scaler) continue;
    scaler->SetMatchWidthOrHeight(match);
    const fw::Vector2 resolution = scaler->ReferenceResolution();
    fw::LogInfo(fmt::format("Canvas ReferenceResolution: ({}, {})", resolution.x, resolution.y));
  }
}

void ClientIdeMessage::WindowResized(int width, int height) {
  fw::LogInfo(fmt::format("Window resized to: {}x{}", width, height));
}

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
