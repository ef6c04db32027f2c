// Any callback the host may name, with any argument, delivered as the platform does:
// queued and run before the next frame, to the real game in its menu, so the answers
// reach the menu's own consumers (the safe-area insets, the hub's buttons and
// background picture, the canvas scalers). The first byte picks the callback. When
// the menu has nothing left waiting, or an answer took the game elsewhere, the menu
// is opened again and asks anew.
//
// Two more picks feed the native-ad views that the first scene keeps: a well-formed
// ad for the full view or the icon view whose numbers, flags, anchors, texts and
// picture addresses come from the input (the addresses go nowhere: none, a refused
// scheme, or a closed loopback port), then a tap on one of that view's controls.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "fuzz_support.h"
#include "host/ad_canvas_icon_info.h"
#include "host/ad_canvas_info.h"

namespace {
constexpr std::array<const char*, 17> kCallbacks = {
    "callMsg",        "callFail",           "callChannel",    "callImgArr",    "callYSVal",   "callAbPath",
    "callAcceptOperate", "callSHowPP",      "callNaviteData", "hideNavite",    "callIconNaviteData",
    "hideIconNavite", "IconSetActive",      "abMask",         "AdjustCanvasScalers", "onNothing", "callMsg "};

constexpr std::array<int, 12> kCreativeTypes = {2, 3, 5, 6, 7, 8, 9, 102, 105, 107, 108, 0};
constexpr std::array<const char*, 4> kSides = {"left", "right", "top", "bottom"};
constexpr std::array<const char*, 3> kAddresses = {"", "file:///etc/hostname", "http://127.0.0.1:1/p.png"};

// An ad whose every field comes from the input (bytes past the end read as 0).
std::string FuzzedAd(const uint8_t* data, size_t size) {
  const auto byte = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
  const auto number = [&](size_t i) {
    const uint32_t bits = byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | static_cast<uint32_t>(byte(i + 3)) << 24;
    return static_cast<int32_t>(bits);
  };
  const uint8_t flags = byte(0);
  std::vector<std::string> pictures;
  for (int i = 0; i < byte(1) % 6; ++i) pictures.push_back(kAddresses[byte(2 + i) % kAddresses.size()]);
  const size_t textAt = std::min<size_t>(size, 24);
  const std::string text(reinterpret_cast<const char*>(data + textAt), size - textAt);
  nlohmann::json ad = {{"adId", text},
                       {"title", text},
                       {"source", text},
                       {"clickBtnTxt", text},
                       {"icon", kAddresses[byte(8) % kAddresses.size()]},
                       {"creativeType", kCreativeTypes[byte(9) % kCreativeTypes.size()]},
                       {"imgUrlList", pictures}};
  return nlohmann::json{{"code", flags & 1 ? 200 : number(10)},
                        {"adList", flags & 2 ? nlohmann::json::array() : nlohmann::json::array({ad})},
                        {"config", {{"closeBgBtn", (flags & 4) != 0}, {"isTest", (flags & 8) != 0},
                                    {"isTextBtn", (flags & 16) != 0}, {"closeBtnWidth", number(14)},
                                    {"closeBtnHeight", number(18)}, {"closePosX", number(10)},
                                    {"closePosY", number(14)}}},
                        {"icon", {{"type", flags & 32 ? 2 : 1}, {"horizontal", kSides[byte(22) % 4]},
                                  {"vertical", kSides[byte(23) % 4]}, {"horizontal_num", number(18)},
                                  {"vertical_num", number(10)}}}}
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A tap on the pick-th control of the view, as its button would give it.
template <class View>
void TapControl(uint8_t pick) {
  View* view = fw::FindObjectOfType<View>(true);
  if (!view) return;
  const std::vector<fw::Button*> buttons = view->GetGameObject()->template GetComponentsInChildren<fw::Button>(true);
  if (!buttons.empty()) buttons[pick % buttons.size()]->onClick.Invoke();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fareway::GameSession& game = fareway::fuzz::MenuGame();
  fw::Runtime& runtime = game.Runtime();
  fareway::ClientIdeMessage* receiver = fareway::ClientIdeMessage::Instance();
  if (!receiver || (receiver->ActionCh.empty() && receiver->ActionIMG.empty()) ||
      runtime.Scenes().ActiveScene().name != fareway::fuzz::kMenuScene) {
    runtime.Scenes().LoadSceneNow(fareway::fuzz::kMenuScene);
    game.Frame();  // the menu's objects start and ask the host
  }
  const size_t pick = data[0] % (kCallbacks.size() + 2);
  if (pick >= kCallbacks.size()) {
    const bool iconView = pick == kCallbacks.size() + 1;
    runtime.Get<fw::HostBridge>().DeliverToReceiver(iconView ? "callIconNaviteData" : "callNaviteData",
                                                    FuzzedAd(data + 1, size - 1));
    game.Frame();
    const uint8_t tap = size > 2 ? data[2] : 0;
    if (iconView) TapControl<fareway::ADCanvasIconInfo>(tap);
    else TapControl<fareway::ADCanvasInfo>(tap);
    game.Frame();
    return 0;
  }
  runtime.Get<fw::HostBridge>().DeliverToReceiver(kCallbacks[pick],
                                                  std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  game.Frame();
  return 0;
}
