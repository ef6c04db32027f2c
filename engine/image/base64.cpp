/*
 * Converts between bytes and Base64 text, with both directions driven by one alphabet string.
 * Decoding walks the text twice: the first pass checks it and computes the exact output size, the
 * second assembles bytes and can therefore skip every check. Encoding turns three bytes into four
 * characters at a time and pads the remainder.
 */
#include "engine/image/base64.h"

#include <array>

namespace fw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The markers are negative so that a single v >= 0 test recognises a digit.
constexpr int8_t kWhitespace = -2;
constexpr int8_t kPad = -3;
constexpr int8_t kInvalid = -1;

// Maps each byte value to its digit 0 to 63 or to a marker, computed at compile time from the
// alphabet, so decoder and encoder cannot disagree.
constexpr std::array<int8_t, 256> kValues = [] {
  std::array<int8_t, 256> v{};
  v.fill(kInvalid);
  for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) v[static_cast<unsigned char>(c)] = kWhitespace;
  v['='] = kPad;
  return v;
}();

std::optional<std::vector<uint8_t>> Reject(Base64Error why, Base64Error* error) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::string_view Base64ErrorText(Base64Error error) {
  switch (error) {
    case Base64Error::None: return "no error";
    case Base64Error::BadCharacter: return "a character outside the Base64 alphabet";
    case Base64Error::BadPadding: return "misplaced '=' padding";
    case Base64Error::BadLength: return "a length that no byte count encodes to";
    case Base64Error::StrayBits: return "non-zero bits after the last byte";
    case Base64Error::TooLarge: return "more bytes than allowed";
  }
  return "unknown error";
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text, size_t maxBytes, Base64Error* error) {
  // First pass: validate and size the result, so neither a bad text nor an
  // oversized one costs an allocation.
  size_t digits = 0;
  size_t padding = 0;
  int last = 0;
  for (char ch : text) {
    const int8_t v = kValues[static_cast<unsigned char>(ch)];
    if (v >= 0) {
      if (padding) return Reject(Base64Error::BadPadding, error);
      ++digits;
      last = v;
      // Full groups alone already give a lower bound on the result, so a long text is given up
      // early without refusing one that would fit.
      if (digits / 4 * 3 > maxBytes) return Reject(Base64Error::TooLarge, error);
    } else if (v == kPad) {
      if (++padding > 2) return Reject(Base64Error::BadPadding, error);
    } else if (v != kWhitespace) {
      return Reject(Base64Error::BadCharacter, error);
    }
  }
  const size_t tail = digits % 4;
  // A single leftover digit carries 6 bits, too few for a byte.
  if (tail == 1) return Reject(Base64Error::BadLength, error);
  // Padding must complete the last group of four: "Zg==" passes, "Zg=" has 2 + 1 and fails, and
  // '=' after a full group fails as well.
  if (padding && (tail == 0 || tail + padding != 4)) return Reject(Base64Error::BadPadding, error);
  // Two leftover digits hold 12 bits for one byte, three hold 18 for two, so the low 4 or 2 bits
  // must be zero. "Zg" ends in 32 and passes; "Zh" ends in 33 and is refused.
  if ((tail == 2 && (last & 0x0f)) || (tail == 3 && (last & 0x03))) return Reject(Base64Error::StrayBits, error);
  const size_t size = digits / 4 * 3 + (tail ? tail - 1 : 0);
  if (size > maxBytes) return Reject(Base64Error::TooLarge, error);

  std::vector<uint8_t> out;
  out.reserve(size);
  uint32_t bits = 0;
  int count = 0;
  for (char ch : text) {
    const int8_t v = kValues[static_cast<unsigned char>(ch)];
    // Only whitespace and padding can still be negative here.
    if (v < 0) continue;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<uint8_t>(bits >> 16));
      out.push_back(static_cast<uint8_t>(bits >> 8));
      out.push_back(static_cast<uint8_t>(bits));
      bits = 0;
      count = 0;
    }
  }
  // Drops the spare low bits: "Zg" gives 25 and 32, so bits is 1632, and shifting by 4 leaves 102,
  // the letter 'f'.
  if (count == 2) {
    out.push_back(static_cast<uint8_t>(bits >> 4));
  } else if (count == 3) {
    out.push_back(static_cast<uint8_t>(bits >> 10));
    out.push_back(static_cast<uint8_t>(bits >> 2));
  }
  if (error) *error = Base64Error::None;
  return out;
}

std::string EncodeBase64(std::span<const uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes reserve 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  if (const size_t rest = bytes.size() - i; rest) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
    out += kAlphabet[n >> 18];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string EncodeBase64(std::string_view bytes) {
  return EncodeBase64(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace fw
