// Base64 as hosts send pictures: the standard alphabet, padding optional,
// whitespace ignored, everything else refused, and a size cap that holds before
// any memory is spent on the result.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/image/base64.h"

namespace fw {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64Test, DecodesPaddedUnpaddedAndWrappedText) {
  struct Case {
    const char* text;
    const char* decoded;
  };
  const Case cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYg==", "foob"},
      {"Zm9vYmE=", "fooba"},
      {"Zm9vYmFy", "foobar"},
      {"Zm9vYg", "foob"},  // padding left out
      {"Zm9vYmE", "fooba"},
      {" Zm9v\r\nYmFy\n", "foobar"},  // line-wrapped, as MIME encoders write it
      {"Z m 9 v\tY g =\n=", "foob"},
      {"\n\n  \t", ""},
      {"+/+/", "\xfb\xff\xbf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Base64Error error = Base64Error::BadLength;
    auto bytes = DecodeBase64(c.text, SIZE_MAX, &error);
    ASSERT_TRUE(bytes.has_value()) << Base64ErrorText(error);
    EXPECT_EQ(*bytes, Bytes(c.decoded));
    EXPECT_EQ(error, Base64Error::None);
  }
}

TEST(Base64Test, RefusesAnythingElseAndSaysWhy) {
  struct Case {
    std::string text;
    Base64Error why;
  };
  const std::vector<Case> cases = {
      {"Zm9v!", Base64Error::BadCharacter},
      {"Zm9v-_", Base64Error::BadCharacter},  // the URL alphabet is not ours
      {std::string("Zm\0v", 4), Base64Error::BadCharacter},
      {"Zm9v\xc3\xa9", Base64Error::BadCharacter},
      {"Zm9v\x80", Base64Error::BadCharacter},
      {"Zg==Zg==", Base64Error::BadPadding},  // padding only at the end
      {"Zg=a", Base64Error::BadPadding},
      {"Zg===", Base64Error::BadPadding},
      {"Zm9=", Base64Error::StrayBits},  // 'Zm9' leaves non-zero bits
      {"Zm9v=", Base64Error::BadPadding},
      {"Zm8==", Base64Error::BadPadding},
      {"=", Base64Error::BadPadding},
      {"====", Base64Error::BadPadding},
      {"Z", Base64Error::BadLength},
      {"Zm9vY", Base64Error::BadLength},
      {"Zh==", Base64Error::StrayBits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Base64Error error = Base64Error::None;
    EXPECT_FALSE(DecodeBase64(c.text, SIZE_MAX, &error).has_value());
    EXPECT_EQ(error, c.why) << Base64ErrorText(error);
  }
}

TEST(Base64Test, EncodeThenDecodeGivesBackEveryLength) {
  std::mt19937 rng(42);
  for (size_t size = 0; size < 200; ++size) {
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    const std::string text = EncodeBase64(bytes);
    ASSERT_EQ(text.size(), (size + 2) / 3 * 4);
    auto back = DecodeBase64(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, bytes) << text;
    // Without its padding it still decodes.
    const auto unpadded = std::string_view(text).substr(0, text.find('='));
    EXPECT_EQ(DecodeBase64(unpadded), bytes) << text;
  }
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(DecodeBase64(EncodeBase64(all)), all);
}

TEST(Base64Test, SizeLimitIsExactAndRefusesBeforeReadingOn) {
  const std::string sixBytes = EncodeBase64(std::string_view("abcdef"));
  EXPECT_EQ(DecodeBase64(sixBytes, 6), Bytes("abcdef"));
  Base64Error error = Base64Error::None;
  EXPECT_FALSE(DecodeBase64(sixBytes, 5, &error).has_value());
  EXPECT_EQ(error, Base64Error::TooLarge);
  EXPECT_EQ(DecodeBase64("Zm9vYg==", 4), Bytes("foob"));
  EXPECT_FALSE(DecodeBase64("Zm9vYg==", 3).has_value());

  // A host's huge answer is refused on its length alone: the scan stops at the
  // limit and never reaches the bad character at the end.
  std::string huge(64u << 20, 'A');
  huge += '!';
  EXPECT_FALSE(DecodeBase64(huge, 8u << 20, &error).has_value());
  EXPECT_EQ(error, Base64Error::TooLarge);
}

}  // namespace
}  // namespace fw
