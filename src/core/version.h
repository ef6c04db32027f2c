/*
 * Declares access to the version as a null-terminated C string.
 */
#pragma once

namespace fareway {
const char* GameVersion();
}
