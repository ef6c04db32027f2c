// Zip archives as a bundle download brings them: any bytes are read or refused,
// never more entries or unpacked bytes than the caps, and every name handed over is
// one the cache folder can hold (no "..", no absolute path, no backslash, no name
// twice).
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "engine/bundle/zip_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small caps, so the caps themselves are exercised.
  const fw::ZipLimits limits{.maxEntries = 16, .maxUnpackedBytes = 1 << 16};
  size_t files = 0;
  uint64_t bytes = 0;
  std::set<std::string> names;
  fw::ReadZip(std::span(data, size), limits, [&](const std::string& name, std::span<const uint8_t> file) {
    if (!fw::ZipNameProblem(name).empty() || !names.insert(name).second) __builtin_trap();
    ++files;
    bytes += file.size();
    if (files > limits.maxEntries || bytes > limits.maxUnpackedBytes) __builtin_trap();
    return std::string();
  });
  return 0;
}
