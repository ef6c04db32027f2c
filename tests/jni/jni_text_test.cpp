// Text across JNI: real UTF-8 <-> UTF-16, where modified UTF-8 would mangle emoji and NUL.
#include "engine/jni/jni_text.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// The strings carry their own length, which lets a case contain a NUL in the middle.
struct RoundTrip {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class JniTextRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Checks each direction against a written value. Converting there and back would miss two errors
// that cancel out.
TEST_P(JniTextRoundTrip, ConvertsBothWaysExactly) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
}

// The emoji is U+1F697: less 0x10000 it is 0xF697, whose upper ten bits 0x3D give D83D and lower
// ten bits 0x297 give DE97. The nul case passes the length 3 because the constructor would
// otherwise stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, JniTextRoundTrip,
    testing::Values(RoundTrip{"empty", "", u""}, RoundTrip{"ascii", "ADShowVideo", u"ADShowVideo"},
                    RoundTrip{"chinese", "恭喜成功领取2000金币!", u"恭喜成功领取2000金币!"},
                    // Outside the basic plane: one four-byte sequence, a surrogate pair.
                    RoundTrip{"emoji", "\xF0\x9F\x9A\x97", u"\xD83D\xDE97"},
                    RoundTrip{"emoji_with_modifier", "👍🏽 ok", u"👍🏽 ok"},
                    RoundTrip{"nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    RoundTrip{"highest", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
                    RoundTrip{"two_byte", "é\xC2\x80", u"é\x0080"}),
    [](const auto& info) { return std::string(info.param.name); });

// Kept apart from RoundTrip because this goes one way: the replacement character does not say
// which bytes it stood for.
struct Malformed {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class JniTextMalformedUtf8 : public testing::TestWithParam<Malformed> {};

TEST_P(JniTextMalformedUtf8, BecomesReplacementCharacters) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// In these cases a bad sequence gives one U+FFFD however many bytes it has, four in
// beyond_unicode, and the ASCII letter after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JniTextMalformedUtf8,
    testing::Values(Malformed{"stray_continuation", "a\x80z", u"a\xFFFDz"},
                    Malformed{"truncated_at_end", "a\xE4\xB8", u"a\xFFFD"},
                    Malformed{"broken_by_ascii", "\xE4\xB8z", u"\xFFFDz"},
                    Malformed{"overlong_nul", "\xC0\x80", u"\xFFFD"},  // modified UTF-8's NUL
                    Malformed{"encoded_surrogate", "\xED\xA0\xBD", u"\xFFFD"},  // modified UTF-8's halves
                    Malformed{"beyond_unicode", "\xF4\x90\x80\x80", u"\xFFFD"},
                    Malformed{"invalid_lead", "\xFF", u"\xFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

// In the last line the first D83D is followed by another high half, so it is replaced alone, and
// the second still pairs with DE97.
TEST(JniText, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(Utf16ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(u"\xDE97z"), "\xEF\xBF\xBDz");
  EXPECT_EQ(Utf16ToUtf8(u"\xD83D\xD83D\xDE97"), "\xEF\xBF\xBD\xF0\x9F\x9A\x97");
}

}  // namespace
}  // namespace fw
