/*
 * Keeps each downloaded body in its own file: a magic line, a line with the address, then the raw
 * bytes to the end of the file. Write builds that layout under a temporary name and renames it;
 * Read checks the two lines before it trusts the rest, and reports any mismatch as a miss. The
 * cache object holds only the folder, so separate instances on the same folder work together.
 */
#include "engine/net/download_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace fw {

namespace {

// Read compares this exactly, so changing it turns every stored file into a miss.
constexpr std::string_view kMagic = "fareway-download 1\n";

// Writes all of data or fails with errno set.
bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  // write may take only part of the data, so the loop goes on from where it stopped; a size of 0
  // succeeds at once.
  while (size) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string DownloadCache::KeyOf(std::string_view url) {
  // FNV-1a: std::hash may differ between builds, and the cache outlives them.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : url) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return fmt::format("{:016x}", h);
}

std::filesystem::path DownloadCache::FileFor(std::string_view url) const { return dir_ / (KeyOf(url) + ".bin"); }

std::optional<std::vector<uint8_t>> DownloadCache::Read(std::string_view url, size_t maxBytes) const {
  std::ifstream in(FileFor(url), std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(kMagic.size(), '\0');
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != kMagic) return std::nullopt;
  std::string storedUrl;
  // The address ends at the first newline, so one that contains a newline never matches.
  if (!std::getline(in, storedUrl) || storedUrl != url) return std::nullopt;
  const std::streamoff start = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  // The size is checked before the buffer is allocated; tellg gives -1 on failure, which the first
  // two tests catch.
  if (start < 0 || end < start || static_cast<uint64_t>(end - start) > maxBytes) return std::nullopt;
  std::vector<uint8_t> body(static_cast<size_t>(end - start));
  in.seekg(start);
  if (!body.empty() && !in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size())))
    return std::nullopt;
  return body;
}

std::string DownloadCache::Write(std::string_view url, std::span<const uint8_t> body) const {
  // With the process id this keeps temporary names apart between threads and processes, and O_EXCL
  // below refuses a name already present.
  static std::atomic<uint64_t> serial{0};
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) return fmt::format("cannot create cache folder {}: {}", dir_.string(), ec.message());
  const std::filesystem::path file = FileFor(url);
  std::filesystem::path temp = file;
  temp += fmt::format(".{}.{}.tmp", ::getpid(), ++serial);

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fmt::format("cannot create {}: {}", temp.string(), std::strerror(errno));
  // The chain stops at the first failure. fsync comes before the rename, so the real name is not
  // given to data still waiting to reach the disk.
  const bool written = WriteAll(fd, kMagic.data(), kMagic.size()) && WriteAll(fd, url.data(), url.size()) &&
                       WriteAll(fd, "\n", 1) && WriteAll(fd, body.data(), body.size()) && ::fsync(fd) == 0;
  // Saved now because close and remove may change errno.
  const int writeErrno = errno;
  if (::close(fd) != 0 || !written) {
    std::filesystem::remove(temp, ec);
    return fmt::format("cannot write {}: {}", temp.string(), std::strerror(written ? errno : writeErrno));
  }
  // Replaces an earlier file for the same address in one step.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return fmt::format("cannot move {} into place: {}", file.string(), ec.message());
  }
  return {};
}

}  // namespace fw
