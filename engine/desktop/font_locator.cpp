/*
 * Lists font files to try, best first, without looking at the disk, so a caller can walk the list
 * and keep the first one that opens.
 */
#include "engine/desktop/font_locator.h"

#include <cstdlib>

namespace fw {

std::vector<FontChoice> FontCandidates() {
  std::vector<FontChoice> out;
  // An empty variable counts as unset. This file is marked as covering Chinese without a check, so
  // choosing it brings no Latin-only warning.
  if (const char* own = std::getenv("FAREWAY_FONT"); own && *own) out.push_back({own, 0, true});
  for (const char* path : {
           "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",          // Debian fonts-wqy-microhei
           "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",  // Debian fonts-droid-fallback
           "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",           // Fedora
           "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",  // Arch
           "/usr/share/fonts/google-droid-sans-fonts/DroidSansFallbackFull.ttf",
           "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
           "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
       })
    out.push_back({path, 0, true});
  for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/TTF/DejaVuSans.ttf"})
    out.push_back({path, 0, false});
  return out;
}

}  // namespace fw
