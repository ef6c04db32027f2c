/*
 * Finds the file behind a resource path and reaches the current runtime's resources. Resolve tries
 * the root, then the extra folders in order, and the first regular file wins.
 */
#include "engine/scene/resources.h"

#include <cstdlib>

#include "engine/scene/runtime.h"

namespace fw {

Resources::Resources(std::filesystem::path root, Log& log, std::vector<std::filesystem::path> extra)
    : root_(std::move(root)), extra_(std::move(extra)), log_(log) {}

std::vector<std::filesystem::path> Resources::Folders() const {
  std::vector<std::filesystem::path> folders{root_};
  folders.insert(folders.end(), extra_.begin(), extra_.end());
  return folders;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::span<const std::string_view> extensions) const {
  const std::filesystem::path relative(path);
  if (path.empty() || relative.is_absolute()) return std::nullopt;
  // Compared part by part: "a/../b" is refused, while a name like "v1..2" passes.
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  // Folders outrank extensions: with .png listed before .jpg, a .jpg under root_ still beats a
  // .png in an extra folder.
  auto inFolder = [&](const std::filesystem::path& folder) -> std::optional<std::filesystem::path> {
    for (std::string_view ext : extensions) {
      std::filesystem::path file = folder / relative;
      file += std::string(ext);
      // Passing ec makes a file system error count as no file instead of throwing.
      std::error_code ec;
      if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
  };
  if (auto file = inFolder(root_)) return file;
  for (const auto& folder : extra_)
    if (auto file = inFolder(folder)) return file;
  return std::nullopt;
}

std::filesystem::path DefaultAssetsDir() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("FAREWAY_ASSETS"); env && *env) return env;
  return FAREWAY_ASSETS_DIR;
}

Resources& CurrentResources() { return Runtime::Current().GetResources(); }

}  // namespace fw
