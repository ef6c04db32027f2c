/*
 * Reads the current framebuffer into memory, turns the rows upside down and writes them as a PNG,
 * returning a message at the first step that fails.
 */
#include "engine/desktop/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cstring>
#include <vector>

namespace fw {

std::optional<std::string> SaveFramebufferPng(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) return "cannot save " + file.string() + ": the window has no pixels";
  // Passing ec keeps create_directories from throwing; if the folder cannot be made, the save
  // below reports the failure.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  const auto row = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
  // Clears errors left by earlier GL calls, so the check after the read sees only its own.
  while (glGetError() != GL_NO_ERROR) {
  }
  // The default alignment of 4 would pad a 5 pixel row from 15 bytes to 16 and overrun the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) return "cannot save " + file.string() + ": the frame cannot be read back";
  // GL's first row is the bottom one; PNG's is the top.
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(height - 1 - y) * row], row);

  // The surface borrows flipped's memory, so the vector must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), width, height, 24, static_cast<int>(row),
                                                            SDL_PIXELFORMAT_RGB24);
  if (!surface) return "cannot save " + file.string() + ": " + SDL_GetError();
  const int result = IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  if (result != 0) return "cannot save " + file.string() + ": " + IMG_GetError();
  return std::nullopt;
}

}  // namespace fw
