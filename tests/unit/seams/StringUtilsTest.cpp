#include <gtest/gtest.h>

#include "engine/StringUtils.h"

TEST(StringUtils, FormatsShortAndLongTexts) {
    EXPECT_EQ(engine::format("%s_%d", "answered_M", 12), "answered_M_12");
    const std::string longText(2000, 'x');
    EXPECT_EQ(engine::format("[%s]", longText.c_str()), "[" + longText + "]");
}

TEST(StringUtils, Utf8RoundTripsAcrossAllPlanes) {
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
    const char* bad[] = {"\xC3", "\xE3\x81", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"};
    for (const char* text : bad) {
        std::u32string out;
        EXPECT_FALSE(engine::utf8ToUtf32(text, out)) << testing::PrintToString(std::string(text));
    }
}
