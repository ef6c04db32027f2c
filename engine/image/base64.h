// Base64 with the standard alphabet (A-Z a-z 0-9 + /), as hosts send pictures.
// Decoding is strict about everything but layout: ASCII whitespace anywhere is
// skipped and the closing '=' padding may be left out, while any other character,
// misplaced padding, a dangling single character or non-zero leftover bits reject
// the whole text. Any input is safe to hand over, however large or malformed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class Base64Error { None, BadCharacter, BadPadding, BadLength, StrayBits, TooLarge };

// "a character outside the Base64 alphabet", ...
std::string_view Base64ErrorText(Base64Error error);

// Nothing when the text is not valid Base64, or when it would decode to more than
// maxBytes (checked before any memory is taken for the result). error, when given,
// says why.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text,
                                                 size_t maxBytes = std::numeric_limits<size_t>::max(),
                                                 Base64Error* error = nullptr);

// Padded, on one line.
std::string EncodeBase64(std::span<const uint8_t> bytes);
std::string EncodeBase64(std::string_view bytes);

}  // namespace fw
