// The host's picture answers (callImgArr). The first byte chooses the form: odd, the
// rest is the answer text as it is; even, the rest is picture bytes that arrive
// Base64-encoded behind "1_NVO_", so the picture decoder is reached directly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/image/base64.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fareway::ClientIdeMessage& receiver = fareway::fuzz::Receiver();
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string answer = (data[0] & 1) ? rest : "1_NVO_" + fw::EncodeBase64(rest);
  int answered = 0;
  receiver.ActionIMG.push_back([&answered](std::shared_ptr<const fw::Sprite> sprite) {
    answered += sprite ? sprite->Width() : 1;
  });
  receiver.callImgArr(answer);
  receiver.ActionIMG.clear();
  return 0;
}
