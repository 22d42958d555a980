/*
 * Checks line breaking and character placement without fonts or a view. The layout takes the text,
 * a width and a function that gives each character's advance; a constant advance makes every
 * expected break a matter of counting characters.
 */
#include <gtest/gtest.h>

#include "engine/StringUtils.h"
#include "engine/TextLayout.h"

using namespace engine;

namespace {
// Each character is 10 wide, so a width of 35 holds three. The text goes to UTF-32 for the layout
// and each line back to UTF-8 for comparing.
std::vector<std::string> linesOf(const std::string& text, float width) {
    std::u32string chars;
    utf8ToUtf32(text, chars);
    const auto result = TextLayout::layout(chars, width, [](char32_t) { return 10.0f; });
    std::vector<std::string> out;
    for (const auto& line : result.lines) {
        std::string s;
        utf32ToUtf8(line.text, s);
        out.push_back(s);
    }
    return out;
}
}  // namespace

TEST(TextLayout, BreaksAsEachScriptExpects) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // Take the bracket case at width 30: three characters fit, but the opening bracket may not end
    // a line and moves down. The next line could hold three as well, yet the closing bracket may
    // not start a line, so the character before it goes down too.
    const std::vector<Case> cases = {
        {"japanese anywhere", "あいうえおかきくけこ", 35, {"あいう", "えおか", "きくけ", "こ"}},
        {"chinese anywhere", "你好世界我们", 40, {"你好世界", "我们"}},
        {"no line starts with a full stop", "あいう。えお", 30, {"あい", "う。え", "お"}},
        {"no line ends with an opening bracket", "あい「うえ」", 30, {"あい", "「う", "え」"}},
        {"latin at spaces", "hello world again", 80, {"hello", "world", "again"}},
        {"latin fits two words", "ab cd ef", 50, {"ab cd", "ef"}},
        {"overlong word breaks where it overflows", "abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"latin then cjk", "Hello世界", 60, {"Hello世", "界"}},
        {"line breaks always break", "a\n\nb", 0, {"a", "", "b"}},
        {"no wrapping without a width", "hello world again", 0, {"hello world again"}},
        {"exact fit stays on one line", "abcd", 40, {"abcd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesOf(c.text, c.width), c.lines);
    }
}

TEST(TextLayout, PlacesGiveEachCharacterItsLineAndPen) {
    // There is one place per input character, dropped ones included, so indexes match the text:
    // the space is 2, the line break 5 and 'e' 6.
    std::u32string chars = U"ab cd\nef";
    const auto result = TextLayout::layout(chars, 30, [](char32_t) { return 10.0f; });
    ASSERT_EQ(result.lines.size(), 3u);
    EXPECT_EQ(result.places[0].line, 0);
    EXPECT_EQ(result.places[1].x, 10.0f);
    EXPECT_EQ(result.places[2].line, -1);  // the space dropped at the wrap
    EXPECT_EQ(result.places[3].line, 1);
    EXPECT_EQ(result.places[3].x, 0.0f);
    EXPECT_EQ(result.places[5].line, -1);  // the line break
    EXPECT_EQ(result.places[6].line, 2);
    // Each line has two characters; the space dropped at the wrap adds no width.
    EXPECT_EQ(result.widest, 20.0f);
}

TEST(TextLayout, EmptyTextHasNoLine) {
    EXPECT_TRUE(TextLayout::layout(U"", 100, [](char32_t) { return 1.0f; }).lines.empty());
}
