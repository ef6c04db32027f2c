/*
 * Fetches an ad picture from the web and puts it into an Image. LoadAdPicture checks the scheme
 * and starts a download with a size and a time limit; its callback drops failed, unwanted or
 * undecodable results and hands the rest to SetAdPicture.
 */
#include "host/ad_pictures.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/net/downloader.h"
#include "engine/scene/runtime.h"
#include "engine/ui/sprite.h"
#include "host/host_text.h"

namespace fareway {

namespace {

bool IsAdWebAddress(const std::string& path) {
  const auto starts = [&](std::string_view prefix) {
    if (path.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(path[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

// Download errors name their address; a hostile one can be long.
std::string AdPictureCut(const std::string& text) {
  constexpr size_t kMax = 240;
  // A text of 300 bytes becomes 240 plus three dots, 243 in all.
  return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

}  // namespace

void SetAdPicture(fw::Image* image, std::shared_ptr<const fw::Sprite> sprite) {
  if (!image) return;
  // Chosen before the move below empties sprite; without a picture the image turns clear, not
  // white.
  image->color = sprite ? fw::Color::White() : fw::Color::Clear();
  image->SetSprite(std::move(sprite));
}

bool LoadAdPicture(fw::ObjectId owner, const std::string& path, fw::Ref<fw::Image> image,
                   std::function<bool()> stillWanted, AdPictureLog log) {
  if (!IsAdWebAddress(path)) {
    fw::LogError("Ad picture refused: only http and https addresses are loaded, got " + Preview(path));
    return false;
  }
  if (log.verbose) {
    fw::LogInfo("开始加载图片" + AdPictureCut(path));
    fw::LogInfo("请求中");
  }
  // The callback holds its own copy of path, because it can outlive the caller's string.
  fw::Runtime::Current().Get<fw::Downloader>().Get(
      path, owner, kMaxAdPictureBytes, kAdPictureSeconds,
      [path, image, stillWanted = std::move(stillWanted), log](fw::DownloadResult result) {
        if (log.verbose) fw::LogInfo("请求完成");
        if (!result.Ok()) {
          const std::string line = AdPictureCut(result.error) + "-----------------";
          if (log.errorsAsErrors) fw::LogError(line);
          else fw::LogInfo(line);
          return;
        }
        if (!stillWanted()) return;  // its ad was replaced or closed meanwhile
        auto sprite = fw::Sprite::Decode(result.body, AdPictureCut(path), {0, 0});
        if (!sprite) return;  // the decoder said why
        if (log.verbose) fw::LogInfo("图片加载完成" + sprite->Name());
        SetAdPicture(image.Get(), std::move(sprite));
      });
  // True means the download was requested, not that a picture arrived.
  return true;
}

}  // namespace fareway
