// Pictures of the native-ad views: fetched over http or https only (at most 4 MiB,
// 10 s in all) by the engine's downloader on its worker, and put into their image
// on the main thread. A picture is dropped when it lands after its ad was replaced
// or reset (`stillWanted` says so), or after the view is gone.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace fareway {

inline constexpr size_t kMaxAdPictureBytes = 4u << 20;
inline constexpr double kAdPictureSeconds = 10;

struct AdPictureLog {
  bool verbose = false;       // the full view tells each step
  bool errorsAsErrors = false;  // the icon view writes failures as error lines
};

// Asks for the picture at path for image on behalf of owner. False, with an error
// line, for an address that is not http or https (nothing is asked then).
bool LoadAdPicture(fw::ObjectId owner, const std::string& path, fw::Ref<fw::Image> image,
                   std::function<bool()> stillWanted, AdPictureLog log);

// Shows sprite in image, or nothing (a see-through image) when sprite is null.
void SetAdPicture(fw::Image* image, std::shared_ptr<const fw::Sprite> sprite);

}  // namespace fareway
