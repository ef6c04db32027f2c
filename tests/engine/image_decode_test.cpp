// Decoding pictures for a screen: a picture larger than the screen needs comes out
// scaled down to the smallest size of its shape that still covers it, its pixels
// averaged; smaller pictures come out as they are.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/image/image_decode.h"

namespace fw {
namespace {

// A PNG file in memory of w x h RGBA pixels, given row by row (or a gradient).
std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgba = {}) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  EXPECT_NE(s, nullptr);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w * 4; ++x)
      row[x] = rgba.empty() ? static_cast<uint8_t>(x % 4 == 3 ? 255 : x / 4 + y) : rgba[(y * w) * 4 + x];
  }
  std::vector<uint8_t> file(static_cast<size_t>(w) * h * 5 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
  EXPECT_EQ(IMG_SavePNG_RW(s, rw, /*freedst=*/0), 0) << IMG_GetError();
  file.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return file;
}

struct CoverCase {
  int width, height;
  CoverSize cover;
  int expectWidth, expectHeight;
};

TEST(ImageDecodeTest, APictureLargerThanTheScreenNeedsIsScaledDownToCoverIt) {
  const std::vector<CoverCase> cases = {
      {2400, 1080, {1280, 720}, 1600, 720},   // a phone background: the height decides
      {1988, 1362, {1280, 720}, 1280, 877},   // a screenshot: the width decides
      {4096, 1, {1280, 720}, 4096, 1},        // the longest side taken, too thin to shrink
      {800, 600, {1280, 720}, 800, 600},      // smaller than the screen: as it is
      {2400, 1080, {0, 0}, 2400, 1080},       // no screen (a minimised window): as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const std::vector<uint8_t> png = EncodePng(c.width, c.height);
    const DecodedImage checked = DecodeRgba(png, "picture", /*keepPixels=*/false, c.cover);
    EXPECT_EQ(checked.error, "");
    EXPECT_EQ(checked.width, c.expectWidth);
    EXPECT_EQ(checked.height, c.expectHeight);
    const DecodedImage decoded = DecodeRgba(png, "picture", /*keepPixels=*/true, c.cover);
    EXPECT_EQ(decoded.width, c.expectWidth);
    EXPECT_EQ(decoded.height, c.expectHeight);
    EXPECT_EQ(decoded.pixels.size(), static_cast<size_t>(c.expectWidth) * c.expectHeight * 4);
  }
}

TEST(ImageDecodeTest, ScaledPixelsAverageWhatTheyCoverWeightedByAlpha) {
  // 4x2 to cover 2x1: each output pixel is a 2x2 block. On the left, two reds and two
  // transparent greens: the red stays pure, the alpha halves. On the right, one colour.
  const std::vector<uint8_t> rgba = {
      200, 0, 0, 255, 100, 0, 0, 255, 10, 20, 30, 255, 10, 20, 30, 255,  // top row
      0, 255, 0, 0,   0, 255, 0, 0,   10, 20, 30, 255, 10, 20, 30, 255,  // bottom row
  };
  const DecodedImage scaled = DecodeRgba(EncodePng(4, 2, rgba), "blocks", /*keepPixels=*/true, {2, 1});
  ASSERT_EQ(scaled.error, "");
  ASSERT_EQ(scaled.width, 2);
  ASSERT_EQ(scaled.height, 1);
  EXPECT_EQ(scaled.pixels, (std::vector<uint8_t>{150, 0, 0, 128, 10, 20, 30, 255}));
}

TEST(ImageDecodeTest, ASideOverTheLimitIsRefusedForItsSize) {
  const DecodedImage wide = DecodeRgba(EncodePng(kMaxImageSide + 1, 1), "wide", /*keepPixels=*/true);
  EXPECT_TRUE(wide.tooLarge);
  EXPECT_EQ(wide.error, "Sprite 'wide': 4097x1 image is larger than 4096x4096; refused");
  EXPECT_TRUE(wide.pixels.empty());

  const std::vector<uint8_t> broken = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
  const DecodedImage notAPicture = DecodeRgba(broken, "broken", /*keepPixels=*/true);
  EXPECT_FALSE(notAPicture.tooLarge);
  EXPECT_NE(notAPicture.error, "");
}

}  // namespace
}  // namespace fw
