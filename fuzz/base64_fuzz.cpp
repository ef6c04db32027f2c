// Base64 as the host sends pictures: any text decodes or is refused, never beyond the
// cap; whatever decodes encodes back to text that decodes to the same bytes, and any
// bytes survive a round trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/image/base64.h"
#include "host/client_ide_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr size_t kCap = 4096;  // small, so the cap itself is exercised
  if (auto bytes = fw::DecodeBase64(text, kCap)) {
    if (bytes->size() > kCap) __builtin_trap();
    const auto again = fw::DecodeBase64(fw::EncodeBase64(*bytes));
    if (!again || *again != *bytes) __builtin_trap();
  }
  const auto roundTrip = fw::DecodeBase64(fw::EncodeBase64(text));
  if (!roundTrip || std::string_view(reinterpret_cast<const char*>(roundTrip->data()), roundTrip->size()) != text)
    __builtin_trap();
  if (auto capped = fw::DecodeBase64(text, fareway::ClientIdeMessage::kMaxImageBytes);
      capped && capped->size() > fareway::ClientIdeMessage::kMaxImageBytes)
    __builtin_trap();
  return 0;
}
