/*
 * Holds the version text as a string literal, valid throughout the run.
 */
#include "core/version.h"

namespace fareway {
const char* GameVersion() { return "0.1.0"; }
}  // namespace fareway
