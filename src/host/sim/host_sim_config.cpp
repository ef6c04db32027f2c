/*
 * Turns JSON text into a HostSimConfig that starts with its defaults and is overwritten key by
 * key. Load reads a file and hands Parse the text, the path as the name for error lines, and the
 * file's folder as the base for relative paths. Keys are handled independently, so one bad value
 * does not stop the others from being read.
 */
#include "host/sim/host_sim_config.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "host/host_text.h"

namespace fareway {

namespace {

// The whole key must be a decimal int: "12" gives 12 and "-1" gives -1, while "1a", "+1" and a
// number too large for int give nothing.
std::optional<int> SlotNumber(const std::string& key) {
  int n = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (key.empty() || ec != std::errc{} || end != key.data() + key.size()) return std::nullopt;
  return n;
}

}  // namespace

std::optional<HostSimConfig> HostSimConfig::Parse(std::string_view text, std::string_view source,
                                                  const std::filesystem::path& baseDir) {
  const auto parsed = fw::ParseJson(text, fmt::format("Host configuration {}", source), fw::JsonComments::Allowed);
  // Both failures return nothing, but only text that parsed into something other than an object is
  // logged at this point.
  if (!parsed || !parsed->is_object()) {
    if (parsed) fw::LogError(fmt::format("Host configuration {}: {}", source, NotAnObject(*parsed)));
    return std::nullopt;
  }
  const nlohmann::json& root = *parsed;
  HostSimConfig config;
  const auto bad = [&](std::string_view key, std::string_view expected) {
    fw::LogError(fmt::format("Host configuration {}: \"{}\" must be {}; using the default", source, key, expected));
  };

  if (auto it = root.find("channel"); it != root.end()) {
    // The game receives the channel as text, so an object is dumped back to a string, while a
    // string is taken as it stands. Null counts as not configured and is no error.
    if (it->is_object()) config.channel = it->dump();
    else if (it->is_string()) config.channel = it->get<std::string>();
    else if (!it->is_null()) bad("channel", "an object or a text");
  }
  if (auto it = root.find("video"); it != root.end()) {
    // The type is checked first because get<std::string>() throws on any other type; such a value
    // ends in the error branch below.
    const std::string v = it->is_string() ? it->get<std::string>() : "";
    if (v == "success") config.video = HostVideoAnswer::Success;
    else if (v == "fail") config.video = HostVideoAnswer::Fail;
    else if (v == "never") config.video = HostVideoAnswer::Never;
    else bad("video", "\"success\", \"fail\" or \"never\"");
  }
  if (auto it = root.find("videoDelay"); it != root.end()) {
    // is_number() guards get<double>(), which throws on other types. 0 and 2.5 are taken; -1 and
    // 1e6 keep the default delay.
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() < 1e6) config.videoDelay = it->get<double>();
    else bad("videoDelay", "a number of seconds, 0 or more");
  }
  if (auto it = root.find("images"); it != root.end()) {
    if (!it->is_object()) {
      bad("images", "an object of index: path or null");
    } else {
      for (const auto& [key, value] : it->items()) {
        const auto slot = SlotNumber(key);
        // A bad entry is skipped alone. With the base "cfg", "a.png" becomes "cfg/a.png"; an
        // absolute path replaces the base, as the path operator / does.
        if (!slot) bad("images." + key, "under a whole-number index");
        else if (value.is_string()) config.images[*slot] = baseDir / value.get<std::string>();
        else if (!value.is_null()) bad("images." + key, "a path or null");
      }
    }
  }
  if (auto it = root.find("policyText"); it != root.end()) {
    if (it->is_string()) config.policyText = it->get<std::string>();
    else bad("policyText", "a text");
  }
  if (auto it = root.find("bundles"); it != root.end()) {
    if (it->is_array()) {
      std::vector<std::string> locations;
      for (const auto& v : *it) {
        if (!v.is_string()) {
          bad("bundles", "a list of texts");
          continue;
        }
        std::string location = v.get<std::string>();
        // Anything with "://" is an address and is kept as written, as are absolute paths. With
        // the base "cfg", "packs/a.zip" becomes "cfg/packs/a.zip".
        const bool address = location.find("://") != std::string::npos;
        if (!address && !location.empty() && std::filesystem::path(location).is_relative() && !baseDir.empty())
          location = (baseDir / location).string();
        locations.push_back(std::move(location));
      }
      // An empty list still counts as set, so it is offered as it is and the sample bundle does
      // not step in.
      config.bundles = std::move(locations);
    } else {
      bad("bundles", "a list of texts");
    }
  }
  if (auto it = root.find("operations"); it != root.end()) {
    if (!it->is_object()) {
      bad("operations", "an object of slot: operation");
    } else {
      for (const auto& [key, value] : it->items()) {
        const auto slot = SlotNumber(key);
        // Null is an error here, unlike under images: a slot with no operation is simply left out.
        if (!slot) bad("operations." + key, "under a whole-number slot");
        else if (value.is_string()) config.operations[*slot] = value.get<std::string>();
        else bad("operations." + key, "a text");
      }
    }
  }
  return config;
}

std::optional<HostSimConfig> HostSimConfig::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    fw::LogError(fmt::format("Host configuration {}: cannot be read", file.string()));
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // A bare file name has an empty parent path, which leaves relative locations relative to the
  // working directory.
  return Parse(text.str(), file.string(), file.parent_path());
}

}  // namespace fareway
