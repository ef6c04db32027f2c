// State that lives once per running game, for what the game treats as "static":
// a singleton's instance, a class-wide flag. Keeping it in the runtime means every
// test starts from a fresh game, as a new launch does.
//
//   struct LanguageStatics { Language mLanguage = Language::English; bool isLoad = false; };
//   fw::PerRuntime<LanguageStatics>().isLoad = true;
#pragma once

#include "engine/scene/runtime.h"
#include "engine/core/service.h"

namespace fw {

namespace detail {
template <class T>
struct PerRuntimeSlot final : Service {
  explicit PerRuntimeSlot(Runtime&) {}
  T value{};
};
}  // namespace detail

// The runtime's T, value-initialised on first use.
template <class T>
T& PerRuntime() {
  return Runtime::Current().Get<detail::PerRuntimeSlot<T>>().value;
}

}  // namespace fw
