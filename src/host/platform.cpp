/*
 * Finds a platform's name by walking the enum's name table in order.
 */
#include "host/platform.h"

namespace fareway {

std::string_view PlatformName(Platform platform) {
  for (const auto& [name, value] : FwEnumNames(Platform{}))
    if (value == platform) return name;
  return "";
}

}  // namespace fareway
