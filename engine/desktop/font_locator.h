// Where the game's font comes from: $FAREWAY_FONT when set, else the first of the
// CJK-capable fonts Debian, Fedora and Arch put in known places, else a Latin-only
// font (Chinese text then shows as boxes; better than no text at all).
#pragma once

#include <filesystem>
#include <vector>

namespace fw {

struct FontChoice {
  std::filesystem::path file;
  int faceIndex = 0;  // within a .ttc collection
  bool coversChinese = true;
};

// The candidates in order of preference (whether or not they exist here).
std::vector<FontChoice> FontCandidates();

}  // namespace fw
