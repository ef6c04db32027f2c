// The picture in the current GL framebuffer as a PNG file (SDL_image), for the
// runner's `screenshot FILE`. Call it after drawing a frame and before presenting it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fw {

// Nothing on success; otherwise what went wrong, naming the file.
std::optional<std::string> SaveFramebufferPng(const std::filesystem::path& file, int width, int height);

}  // namespace fw
