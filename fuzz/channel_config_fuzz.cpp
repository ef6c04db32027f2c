// The host's channel configuration (callChannel): any text, with a request waiting.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fareway::ClientIdeMessage& receiver = fareway::fuzz::Receiver();
  size_t answers = 0;
  receiver.ActionCh.push_back([&answers](const fareway::ChannelObj& obj) { answers += obj.entranceArr.size() + 1; });
  receiver.callChannel(std::string(reinterpret_cast<const char*>(data), size));
  receiver.ActionCh.clear();  // an abandoned answer leaves its request; do not let them pile up
  return 0;
}
