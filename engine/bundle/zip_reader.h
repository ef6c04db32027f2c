// Zip archives read from memory (libzip), for content bundles from outside the
// program. Every entry name is checked before a single byte is unpacked: an absolute
// name, a ".." step, a backslash, a link or a name given twice refuses the whole
// archive, with the entry named in the error. The entry count and the bytes unpacked
// are capped, the sizes the archive claims first and then the bytes as they really
// come out, so an archive that lies about its sizes stops at the cap too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace fw {

struct ZipLimits {
  size_t maxEntries = 4096;
  uint64_t maxUnpackedBytes = uint64_t{256} << 20;  // all files together
};

// Called once per file entry, in archive order, with its name ("Scenes/A.json") and
// all of its bytes; an error text stops the reading with that text. Folder entries
// are checked but not reported (a file's name implies its folders).
using ZipFileSink = std::function<std::string(const std::string& name, std::span<const uint8_t> data)>;

// An empty text when every entry was read and handed to sink, else what went wrong.
std::string ReadZip(std::span<const uint8_t> archive, const ZipLimits& limits, const ZipFileSink& sink);

// Why an entry name is refused ("" when it is fine): exposed for the tests.
std::string ZipNameProblem(const std::string& name);

}  // namespace fw
