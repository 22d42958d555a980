/*
 * Checks printf-style formatting and the conversions between UTF-8, UTF-16 and UTF-32. The UTF-32
 * direction refuses malformed input, while the UTF-16 one replaces it.
 */
#include <gtest/gtest.h>

#include "engine/StringUtils.h"

TEST(StringUtils, FormatsShortAndLongTexts) {
    EXPECT_EQ(engine::format("%s_%d", "answered_M", 12), "answered_M_12");
    const std::string longText(2000, 'x');
    EXPECT_EQ(engine::format("[%s]", longText.c_str()), "[" + longText + "]");
}

TEST(StringUtils, Utf8RoundTripsAcrossAllPlanes) {
    // The characters take 1, 2, 3, 3 and 4 bytes, so the length of 5 checked below counts code
    // points, not the 13 bytes.
    const std::string text = u8"a\u00e9\u3042\u6f22\U0001F496";
    std::u32string wide;
    ASSERT_TRUE(engine::utf8ToUtf32(text, wide));
    EXPECT_EQ(wide, std::u32string(U"a\u00e9\u3042\u6f22\U0001F496"));
    std::string back;
    ASSERT_TRUE(engine::utf32ToUtf8(wide, back));
    EXPECT_EQ(back, text);
    EXPECT_EQ(engine::utf8Length(text), 5u);
}

TEST(StringUtils, RejectsMalformedUtf8) {
    // In order: two truncated sequences, an overlong form, a surrogate, a value above U+10FFFF and
    // a byte that UTF-8 never uses.
    const char* bad[] = {"\xC3", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"};
    for (const char* text : bad) {
        std::u32string out;
        EXPECT_FALSE(engine::utf8ToUtf32(text, out)) << testing::PrintToString(std::string(text));
    }
}

TEST(StringUtils, Utf16RoundTripsAndReplacesMalformedBytes) {
    const std::string text = u8"\u540d\u524d\U0001F496!";
    const std::u16string units = engine::utf8ToUtf16(text);
    EXPECT_EQ(units, std::u16string(u"\u540d\u524d\U0001F496!"));
    EXPECT_EQ(engine::utf16ToUtf8(units), text);
    // A truncated sequence and a stray continuation byte: one U+FFFD per byte.
    EXPECT_EQ(engine::utf8ToUtf16("a\xE3\x81" "b\x80"), std::u16string(u"a\uFFFD\uFFFDb\uFFFD"));
    // An unpaired surrogate from Java becomes U+FFFD.
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(1, char16_t(0xD83D)) + u"x"), u8"\uFFFDx");
}
