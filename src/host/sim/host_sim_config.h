// What the built-in host answers with (the runner's --host-config file). JSON with
// // comments; every key optional:
//
//   { "channel": { "channelName": "vivo", "showExit": true },  // or the answer text itself
//     "video": "success" | "fail" | "never", "videoDelay": 0.5,
//     "images": { "1": "pictures/start.png", "2": null },      // null: the game's default
//     "policyText": "...", "bundles": ["..."], "operations": { "1": "Random props" } }
//
// Image paths, and bundle locations that are relative file paths, are relative to
// the file's folder. Without "bundles" the substitute offers the sample bundle that
// ships in assets/Bundles. A bad value is an error line naming
// its key, and that key keeps its default.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fareway {

enum class HostVideoAnswer { Success, Fail, Never };

struct HostSimConfig {
  std::string channel;  // the configuration text sent to the game; "": nothing configured
  HostVideoAnswer video = HostVideoAnswer::Success;
  double videoDelay = 0.5;  // seconds of real time
  std::map<int, std::filesystem::path> images;  // by index; absent: the game's default picture
  std::string policyText{kDefaultPolicyText};
  std::optional<std::vector<std::string>> bundles;  // absent: the sample bundle
  std::map<int, std::string> operations;  // onReqOperate slot -> operation kind

  static constexpr std::string_view kDefaultPolicyText =
      "Fareway keeps your progress on this device only. It collects no personal data and shares nothing.";

  // Nothing (with an error line) when the text is not a JSON object.
  static std::optional<HostSimConfig> Parse(std::string_view text, std::string_view source,
                                            const std::filesystem::path& baseDir = {});
  static std::optional<HostSimConfig> Load(const std::filesystem::path& file);
};

}  // namespace fareway
