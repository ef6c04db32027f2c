// Downloaded answers kept on disk, so a picture or bundle fetched once is read
// locally the next time, in this launch or a later one. One file per address, named
// after a hash of it; the file repeats the address, so a hash collision reads as a
// miss rather than as someone else's picture. Files are written to a temporary name
// and renamed into place: a crash or a second process never leaves half a file
// under the real name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class DownloadCache {
 public:
  explicit DownloadCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

  const std::filesystem::path& Dir() const { return dir_; }
  // A stable hash of the address (the same in every build and launch), in hex.
  static std::string KeyOf(std::string_view url);
  std::filesystem::path FileFor(std::string_view url) const;

  // The body stored for url, or nothing when there is none, it is unreadable, or it
  // is larger than maxBytes.
  std::optional<std::vector<uint8_t>> Read(std::string_view url, size_t maxBytes) const;
  // An empty text on success, else what went wrong (with the file).
  std::string Write(std::string_view url, std::span<const uint8_t> body) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace fw
