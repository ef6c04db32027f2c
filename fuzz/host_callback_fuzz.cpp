// Any callback the host may name, with any argument, delivered as the platform does:
// queued and run before the next frame, to the real game in its menu, so the answers
// reach the menu's own consumers (the safe-area insets, the hub's buttons and
// background picture, the canvas scalers). The first byte picks the callback. When
// the menu has nothing left waiting, or an answer took the game elsewhere, the menu
// is opened again and asks anew.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace {
constexpr std::array<const char*, 17> kCallbacks = {
    "callMsg",        "callFail",           "callChannel",    "callImgArr",    "callYSVal",   "callAbPath",
    "callAcceptOperate", "callSHowPP",      "callNaviteData", "hideNavite",    "callIconNaviteData",
    "hideIconNavite", "IconSetActive",      "abMask",         "AdjustCanvasScalers", "onNothing", "callMsg "};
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
  runtime.Get<fw::HostBridge>().DeliverToReceiver(kCallbacks[data[0] % kCallbacks.size()],
                                                  std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  game.Frame();
  return 0;
}
