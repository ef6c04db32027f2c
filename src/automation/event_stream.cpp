#include "automation/event_stream.h"

#include "engine/scene/runtime.h"

namespace fareway {

void EventStream::Emit(std::string_view ev, const Json& fields) {
  Json event;
  event["ev"] = ev;
  const fw::Runtime* rt = fw::Runtime::CurrentOrNull();
  event["frame"] = rt ? rt->GetTime().frameCount : 0;
  // Rounded to the microsecond so the stream reads the same on every machine.
  const double t = rt ? rt->GetTime().unscaledTime : 0.0;
  event["t"] = static_cast<double>(static_cast<int64_t>(t * 1e6 + 0.5)) / 1e6;
  for (const auto& [key, value] : fields.items()) event[key] = value;
  if (out_) {
    *out_ << event.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out_->flush();
  }
  if (keep_) kept_.push_back(event);
  if (listener) listener(event);
}

}  // namespace fareway
