// Reading what the runner is handed: scripts and the built-in host's configuration.
// Both are read whole, so both are capped: a device or a huge file named by mistake
// is refused instead of filling memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace fareway {

inline constexpr size_t kMaxInputBytes = size_t{16} << 20;  // 16 MiB

// The whole text of a regular file; nothing, with the reason in `error`, when it is
// missing, unreadable, not a regular file or larger than kMaxInputBytes.
std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error);

// The rest of a stream (standard input), refused in the same way when it is larger.
std::optional<std::string> ReadInputStream(std::istream& in, std::string& error);

}  // namespace fareway
