// The entrance switches ("true_false_True"): any text, split at a separator chosen by
// the first byte ('_' most of the time, as the host sends it).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fareway::fuzz::Receiver();  // the runtime the error lines go to
  const char splitter = data[0] < 200 ? '_' : static_cast<char>(data[0]);
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<bool> list = fareway::ClientIdeMessage::StringToBoolList(input, splitter);
  // One entry per piece: as many as there are separators, plus one.
  size_t pieces = input.empty() ? 0 : 1;
  for (char c : input) pieces += c == splitter;
  if (list.size() != pieces) __builtin_trap();
  return 0;
}
