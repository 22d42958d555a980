/*
 * Formats printf-style text and converts between UTF-8, UTF-16 and UTF-32. Both converters from
 * UTF-8 step through the text with decodeUtf8, and both converters to UTF-8 write with appendUtf8.
 * The UTF-32 pair reports bad input through its bool result, while the UTF-16 pair puts U+FFFD in
 * its place and carries on. No state outlives a call.
 */
#include "engine/StringUtils.h"

#include <cstdio>
#include <vector>

namespace engine {

std::string formatV(const char* fmt, va_list args) {
    char stackBuffer[512];
    va_list copy;
    // The first vsnprintf uses up the list it reads, so it gets a copy and args stays intact for
    // the second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, fmt, copy);
    va_end(copy);
    if (needed < 0) return {};
    // vsnprintf returns the full length without the terminator, so 511 characters fit the stack
    // buffer and 512 take the heap path, which adds one byte for the zero.
    if (static_cast<size_t>(needed) < sizeof stackBuffer) return std::string(stackBuffer, needed);
    std::vector<char> heap(static_cast<size_t>(needed) + 1);
    std::vsnprintf(heap.data(), heap.size(), fmt, args);
    return std::string(heap.data(), needed);
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string result = formatV(fmt, args);
    va_end(args);
    return result;
}

bool decodeUtf8(const std::string& in, size_t& i, char32_t& cp) {
    // Smallest value that needs 0, 1, 2 or 3 continuation bytes; anything below is an overlong
    // form. C0 80 decodes to 0, which is under 0x80, and is refused.
    static const char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    if (i >= n) return false;
    const unsigned char lead = s[i];
    size_t extra;
    char32_t value;
    if (lead < 0x80) {
        value = lead;
        extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        value = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        value = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        value = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (i + extra >= n) return false;  // truncated sequence
    // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then 0x20AC.
    for (size_t k = 1; k <= extra; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) return false;
        value = (value << 6) | (s[i + k] & 0x3F);
    }
    if (value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    // cp and i are written only after every check has passed, so a caller can step past a bad byte
    // itself.
    cp = value;
    i += extra + 1;
    return true;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool utf8ToUtf32(const std::string& in, std::u32string& out) {
    out.clear();
    out.reserve(in.size());
    size_t i = 0;
    char32_t cp;
    while (i < in.size()) {
        if (!decodeUtf8(in, i, cp)) return false;
        out.push_back(cp);
    }
    return true;
}

bool utf32ToUtf8(const std::u32string& in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    bool ok = true;
    for (char32_t cp : in) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ok = false;
            continue;
        }
        appendUtf8(out, cp);
    }
    return ok;
}

namespace {
constexpr char16_t kReplacement = 0xFFFD;
}  // namespace

std::u16string utf8ToUtf16(const std::string& in) {
    std::u16string out;
    out.reserve(in.size());
    size_t i = 0;
    char32_t cp;
    while (i < in.size()) {
        if (!decodeUtf8(in, i, cp)) {
            // One replacement per offending byte; decoding resumes at the next byte.
            out.push_back(kReplacement);
            ++i;
        } else if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its top ten bits give 0xD83D and its low ten 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& in) {
    std::string out;
    // Three bytes per unit is the upper bound, since a surrogate pair takes four bytes for two
    // units.
    out.reserve(in.size() * 3);
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t unit = in[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (in[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// Continuation bytes have the form 10xxxxxx, so counting the others counts lead bytes: E2 82 AC
// adds one.
size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace engine
