/*
 * Turns Base64 text from the host into sprites, either directly or as the answer to a waiting
 * request. Both ways share the same steps: decoding under a byte cap, a check of the file's first
 * bytes, then image decoding fitted to the screen. Image answers are first split into index and
 * picture text, and the index also selects the default that can stand in.
 */
#include "host/host_pictures.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/image/base64.h"
#include "engine/image/image_decode.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite.h"
#include "host/host_text.h"

namespace fareway {

namespace {

using PictureList = std::vector<std::shared_ptr<const fw::Sprite>>;

// Host pictures are PNG or JPEG files. Anything else never reaches the general image
// loader, whose rarer formats trust their headers' sizes.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
  // The full PNG signature; a JPEG is known by its start marker and the first byte of the next
  // one. The size checks come first, so short or empty input is refused without reading past its
  // end.
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const bool png = bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin());
  const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  return png || jpeg;
}

// The picture, covering the screen at most; null when the bytes are no picture or the
// picture is too large (`tooLarge` says which).
std::shared_ptr<const fw::Sprite> HostPicture(std::span<const uint8_t> bytes, const std::string& name,
                                              bool& tooLarge) {
  tooLarge = false;
  if (!IsPngOrJpeg(bytes)) {
    fw::LogError(name + " refused: the picture is neither PNG nor JPEG");
    return nullptr;
  }
  fw::DecodedImage decoded =
      fw::DecodeRgba(bytes, name, /*keepPixels=*/true, {fw::Screen::Width(), fw::Screen::Height()});
  if (!decoded.error.empty()) {
    fw::LogError(decoded.error);
    // Passed on because the two failures differ for PictureOfAnswer: a picture too large gets the
    // default, a broken one gets none.
    tooLarge = decoded.tooLarge;
    return nullptr;
  }
  return std::make_shared<fw::Sprite>(name, decoded.width, decoded.height, std::move(decoded.pixels));
}

// What one image answer gives its request, with an error line when it is refused.
// `defaultAsked`: the answer asks for the default picture of its index, which it has.
std::shared_ptr<const fw::Sprite> PictureOfAnswer(std::string_view answer, const PictureList& defaults,
                                                  bool& defaultAsked) {
  static constexpr std::string_view kSeparator = "_NVO_";
  const size_t sep = answer.find(kSeparator);
  if (sep == std::string::npos) {
    fw::LogError("Image answer refused: no \"_NVO_\" separator in " + Preview(answer));
    return nullptr;
  }
  const std::string_view indexText = answer.substr(0, sep);
  std::string_view image = answer.substr(sep + kSeparator.size());
  // Text after a second separator is dropped: "2_NVO_abcd_NVO_x" gives index 2 and image "abcd".
  // Without a second one, find returns npos and substr keeps everything.
  image = image.substr(0, image.find(kSeparator));
  const std::optional<int> index = ParseInt(indexText);
  if (!index) {
    fw::LogError("Image answer refused: the index '" + Preview(indexText) + "' is not a whole number");
    return nullptr;
  }
  // The index counts from 1: with three defaults, 3 takes defaults[2], while 0 and 4 have none.
  // Testing for at least 1 first keeps a negative index from turning into a huge size_t.
  const bool hasDefault = *index >= 1 && static_cast<size_t>(*index) <= defaults.size();
  const auto fallback = hasDefault ? defaults[static_cast<size_t>(*index - 1)] : nullptr;
  // An empty image, as in "2_NVO_", is a plain request for the default and an error only when
  // there is none.
  if (image.empty()) {
    defaultAsked = hasDefault;
    if (!hasDefault) fw::LogError(fmt::format("Image answer refused: there is no default image for index {}", *index));
    return fallback;
  }
  fw::Base64Error error = fw::Base64Error::None;
  const auto bytes = fw::DecodeBase64(image, kMaxHostPictureBytes, &error);
  if (!bytes) {
    fw::LogError(error == fw::Base64Error::TooLarge
                     ? fmt::format("Image answer for index {} refused: the image is over {} bytes decoded", *index,
                                   kMaxHostPictureBytes)
                     : fmt::format("Image answer for index {} refused: the image text is not valid Base64 ({})",
                                   *index, fw::Base64ErrorText(error)));
    // Bad Base64 and an oversized file both end with the default, which is null when the index has
    // none.
    return fallback;
  }
  bool tooLarge = false;
  auto picture = HostPicture(*bytes, fmt::format("Host picture {}", *index), tooLarge);
  return tooLarge ? fallback : picture;
}

}  // namespace

std::shared_ptr<const fw::Sprite> PictureFromBase64(const std::string& text) {
  fw::Base64Error error = fw::Base64Error::None;
  const auto bytes = fw::DecodeBase64(text, kMaxHostPictureBytes, &error);
  if (!bytes) {
    fw::LogError(fmt::format("Base64 picture refused: {}", error == fw::Base64Error::TooLarge
                                                               ? fmt::format("over {} bytes decoded", kMaxHostPictureBytes)
                                                               : std::string(fw::Base64ErrorText(error))));
    return nullptr;
  }
  // HostPicture needs the flag, but there is no default to choose here, so either failure returns
  // null.
  bool tooLarge = false;
  return HostPicture(*bytes, "Base64 picture", tooLarge);
}

void AnswerPictureRequest(const std::string& answer, std::deque<ClientIdeSystem::SpriteCallback>& waiting,
                          const PictureList& defaults) {
  // Checked first, so an answer nobody waits for is never decoded.
  if (waiting.empty()) {
    fw::LogError("Image answer dropped: no image request is waiting for " + Preview(answer));
    return;
  }
  bool defaultAsked = false;
  // May be null; the request is answered all the same.
  std::shared_ptr<const fw::Sprite> picture = PictureOfAnswer(answer, defaults, defaultAsked);
  auto callback = std::move(waiting.front());
  waiting.pop_front();  // before the call: it may ask again
  // An empty callback still uses up its entry, which keeps later answers in step with their
  // requests.
  if (callback) callback(std::move(picture));
  // Logged only when the host asked for the default, not when a refused picture fell back to it.
  if (defaultAsked) fw::LogInfo("没有自定义图片使用默认参数");
}

}  // namespace fareway
