// Any callback the host may name, with any argument, delivered as the platform does:
// queued and run before the next frame. The first byte picks the callback.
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
  fareway::ClientIdeMessage& receiver = fareway::fuzz::Receiver();
  receiver.Action = [](bool) {};
  receiver.ActionString = [](const std::string&) {};
  receiver.ActionAb = [](const std::vector<std::string>&) {};
  receiver.ActionCh.push_back([](const fareway::ChannelObj&) {});
  receiver.ActionIMG.push_back([](std::shared_ptr<const fw::Sprite>) {});
  fw::Runtime& runtime = fw::Runtime::Current();
  runtime.Get<fw::HostBridge>().DeliverToReceiver(kCallbacks[data[0] % kCallbacks.size()],
                                                  std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  runtime.Step(1.0 / 60);
  receiver.ActionCh.clear();
  receiver.ActionIMG.clear();
  return 0;
}
