// Text between the game (UTF-8) and Java (UTF-16). JNI's own ...UTF functions speak
// "modified UTF-8", which writes characters outside the basic plane (emoji) as two
// three-byte halves and a zero byte as two bytes; the game's texts must cross intact,
// so every string goes through these instead.
#pragma once

#include <string>
#include <string_view>

#include <jni.h>

namespace fw {

// Malformed input (a stray continuation byte, an overlong or truncated sequence, an
// unpaired surrogate) becomes U+FFFD rather than failing the whole text.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// A new local reference; null only when the JVM is out of memory (an exception is
// then pending).
jstring ToJavaString(JNIEnv* env, std::string_view text);
// Null gives "".
std::string FromJavaString(JNIEnv* env, jstring text);

}  // namespace fw
