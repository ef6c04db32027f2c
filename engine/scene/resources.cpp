#include "engine/scene/resources.h"

#include <cstdlib>

#include "engine/core/runtime.h"

namespace fw {

Resources::Resources(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path,
                                                        std::span<const std::string_view> extensions) const {
  const std::filesystem::path relative(path);
  if (path.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  for (std::string_view ext : extensions) {
    std::filesystem::path file = root_ / relative;
    file += std::string(ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::filesystem::path DefaultAssetsDir() {
  if (const char* env = std::getenv("FAREWAY_ASSETS"); env && *env) return env;
  return FAREWAY_ASSETS_DIR;
}

Resources& CurrentResources() { return Runtime::Current().GetResources(); }

}  // namespace fw
