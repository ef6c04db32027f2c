/*
 * Reads a whole file or stream into one string, chunk by chunk, and gives back either the text or
 * a reason. Both readers stop once the text passes the cap and test its size after the loop, so a
 * refused input never yields a partial text.
 */
#include "automation/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace fareway {

namespace {

constexpr size_t kInputChunkBytes = 64 * 1024;

// The shift turns bytes into whole MiB: 16777216 >> 20 is 16.
std::string InputTooLarge() { return "larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB"; }

}  // namespace

std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error) {
  // Not blocking: a named pipe without a writer must not hang the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::string text;
  bool ok = false;
  if (::fstat(fd, &info) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else if (static_cast<uintmax_t>(info.st_size) > kMaxInputBytes) {
    error = InputTooLarge();
  } else {
    // Read to the end, not to the size seen: the file may still be growing.
    char chunk[kInputChunkBytes];
    ssize_t n = 0;
    // When the cap ends the loop, n still holds the last positive count; so below, a negative n
    // means a failed read and nothing else.
    while (text.size() <= kMaxInputBytes && (n = ::read(fd, chunk, sizeof chunk)) != 0) {
      // A signal cut the read short before any data came; trying again loses nothing.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      text.append(chunk, static_cast<size_t>(n));
    }
    if (n < 0) {
      error = std::strerror(errno);
    } else if (text.size() > kMaxInputBytes) {
      error = InputTooLarge();
    } else {
      ok = true;
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<std::string> ReadInputStream(std::istream& in, std::string& error) {
  std::string text;
  char chunk[kInputChunkBytes];
  // The last, partly filled chunk sets the stream's fail bit but still has a gcount above zero, so
  // it is appended before the next pass ends the loop.
  while (text.size() <= kMaxInputBytes && in.read(chunk, sizeof chunk).gcount() > 0)
    text.append(chunk, static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    error = "read error";
    return std::nullopt;
  }
  if (text.size() > kMaxInputBytes) {
    error = InputTooLarge();
    return std::nullopt;
  }
  return text;
}

}  // namespace fareway
