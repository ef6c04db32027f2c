// The runner's report: one JSON object per line, each with "ev", "frame" (frame
// count) and "t" (unscaled seconds since launch) first, then the event's fields.
#pragma once

#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace fareway {

using Json = nlohmann::ordered_json;

class EventStream {
 public:
  // out may be null: events are then only kept (tests) or handed to the listener.
  explicit EventStream(std::ostream* out = nullptr, bool keep = false) : out_(out), keep_(keep) {}

  void Emit(std::string_view ev, const Json& fields = Json::object());

  const std::vector<Json>& Kept() const { return kept_; }
  std::function<void(const Json&)> listener;

 private:
  std::ostream* out_;
  bool keep_;
  std::vector<Json> kept_;
};

}  // namespace fareway
