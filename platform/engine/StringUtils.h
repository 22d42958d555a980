#pragma once
#include <cstdarg>
#include <string>

namespace engine {

/// printf-style formatting into a new string. Any thread.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// va_list form of format().
std::string formatV(const char* fmt, va_list args);

/// Decodes UTF-8 into code points. Returns false (and leaves `out` with what decoded before
/// the fault) on malformed input, overlong forms, surrogates or values above U+10FFFF.
bool utf8ToUtf32(const std::string& in, std::u32string& out);

/// Encodes code points as UTF-8. Returns false when a value is a surrogate or above
/// U+10FFFF; such values are skipped.
bool utf32ToUtf8(const std::u32string& in, std::string& out);

/// Decodes UTF-8 into UTF-16, replacing each byte of a malformed sequence by U+FFFD (the
/// form Java strings take across JNI).
std::u16string utf8ToUtf16(const std::string& in);

/// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const std::u16string& in);

/// Decodes the code point starting at byte `i` of `in` into `cp` and moves `i` past it.
/// Returns false, leaving `i` unchanged, on a malformed, overlong or truncated sequence,
/// a surrogate or a value above U+10FFFF.
bool decodeUtf8(const std::string& in, size_t& i, char32_t& cp);

/// Appends the UTF-8 form of a valid code point.
void appendUtf8(std::string& out, char32_t cp);

/// Number of code points in valid UTF-8 text (malformed bytes count one each).
size_t utf8Length(const std::string& text);

}  // namespace engine
