/*
 * Checks how labels break text into lines, measure themselves, shorten text and expose single
 * letters, mostly with a real CJK font. A label gets an optional box: its width decides the
 * wrapping, and a height of 0 lets the label grow with its lines. The tests change a label and
 * read the result straight back without stepping a frame, so the layout must be current whenever
 * it is asked for. Text positions are counted in characters, not in UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/FontCache.h"
#include "engine/Label.h"
#include "engine/LabelAtlas.h"

#include <SDL_ttf.h>

#include <string>

using namespace engine;

namespace {
const char* kBodyFont = "fonts/HiraPro W3.otf";
}

TEST_F(HeadlessTest, CjkLabelLineCountsUseRealGlyphWidths) {
    // Full-width glyphs of a 27-point CJK font are 27 points wide: 12 fit in 340 points.
    struct Case {
        const char* text;
        int lines;
    };
    // 12 * 27 = 324 fits in 340 and 13 * 27 = 351 does not, so 33 characters need at least three
    // lines. The last row has only three characters on each side, so its second line comes from
    // the line break alone.
    const Case cases[] = {
        {"今日はいい天気ですね", 1},                                            // 10 characters
        {"今日はいい天気ですね。散歩に行きませんか", 2},                        // 20
        {"今日はいい天気ですね。散歩に行きませんか？駅前のカフェで待ってるね", 3},  // 33
        {"你好，我们明天一起去看电影吧，好不好", 2},                             // 18, simplified
        {"你好，我們明天一起去看電影吧，好不好呢我們", 2},                       // 21, traditional
        {"一行目\n二行目", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = Label::createWithTTF(c.text, kBodyFont, 27, Size(340, 1000));
        EXPECT_EQ(label->lineCount(), c.lines);
        for (int i = 0; i < label->lineCount(); ++i) {
            EXPECT_FALSE(label->lineText(i).empty());
        }
        // With a box height given, the content size is the box, however few lines the text fills.
        EXPECT_EQ(label->contentSize(), Size(340, 1000));
    }
}

TEST_F(HeadlessTest, LatinLabelWrapsAtSpacesWithinItsBox) {
    auto label = Label::createWithTTF("The quick brown fox jumps over the lazy dog", kBodyFont, 27, Size(200, 0));
    ASSERT_GE(label->lineCount(), 2);
    std::string joined;
    for (int i = 0; i < label->lineCount(); ++i) {
        const std::string line = label->lineText(i);
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        // Putting one space back at each break must restore the text, so a break may swallow the
        // space it falls on and nothing else.
        joined += (i ? " " : "") + line;
    }
    EXPECT_EQ(joined, "The quick brown fox jumps over the lazy dog");  // no word was cut
    // Without a box height the label is as tall as its lines.
    EXPECT_FLOAT_EQ(label->contentSize().height, label->lineCount() * label->lineHeight());
    label->setLineSpacing(10);
    // Spacing goes between lines only: three lines have two gaps and grow by 20, not 30.
    EXPECT_FLOAT_EQ(label->contentSize().height, label->lineCount() * label->lineHeight() + (label->lineCount() - 1) * 10);
    const int lines = label->lineCount();
    label->setLineHeight(30);  // tighter than the font's own: same lines, closer together
    EXPECT_EQ(label->lineCount(), lines);
    // For three lines this is 3 * 30 + 2 * 10 = 110; the set line height replaces the font's and
    // the spacing still applies.
    EXPECT_FLOAT_EQ(label->contentSize().height, lines * 30 + (lines - 1) * 10);
}

TEST_F(HeadlessTest, LabelWithoutBoxIsAsWideAsItsText) {
    auto shortLabel = Label::createWithTTF("あ", kBodyFont, 30);
    auto longLabel = Label::createWithTTF("ああああ", kBodyFont, 30);
    EXPECT_EQ(shortLabel->lineCount(), 1);
    EXPECT_NEAR(longLabel->contentSize().width, 4 * shortLabel->contentSize().width, 0.5f);
    // Four characters, although the string holds twelve UTF-8 bytes.
    EXPECT_EQ(longLabel->stringLength(), 4);
    auto empty = Label::createWithTTF("", kBodyFont, 30);
    EXPECT_EQ(empty->lineCount(), 0);
    EXPECT_EQ(empty->contentSize().width, 0.0f);
}

TEST_F(HeadlessTest, MissingFontFallsBackToTheCjkFontWithOneLogLine) {
    // The two labels ask for the missing path at different sizes, so the single log line counted
    // below is per path and not per size.
    auto a = Label::createWithTTF("日本語", "fonts/NoSuchFont W9.otf", 20);
    auto b = Label::createWithTTF("中文", "fonts/NoSuchFont W9.otf", 24);
    EXPECT_EQ(a->fontPath(), FontCache::kFallbackFont);
    EXPECT_EQ(a->lineCount(), 1);
    EXPECT_GT(a->contentSize().width, 50.0f);  // real glyphs, not zero-width boxes
    int lines = 0;
    for (const auto& line : logLines())
        if (line.find("fonts/NoSuchFont W9.otf") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(HeadlessTest, LettersCanBeFadedOneByOne) {
    auto label = Label::createWithTTF("あい\nう", kBodyFont, 27);
    scene->addChild(label);
    // Indexes follow the string: 0 and 1 are the first line, 2 is the line break, 3 is the second
    // line and 4 is past the end. The break keeps its index but has no letter, so callers must
    // check for null.
    ASSERT_NE(label->letter(0), nullptr);
    ASSERT_NE(label->letter(1), nullptr);
    EXPECT_EQ(label->letter(2), nullptr);  // the line break
    ASSERT_NE(label->letter(3), nullptr);
    EXPECT_EQ(label->letter(4), nullptr);
    EXPECT_LT(label->letter(0)->position().x, label->letter(1)->position().x);
    EXPECT_LT(label->letter(3)->position().y, label->letter(0)->position().y);  // second line lower
    label->letter(1)->setOpacity(0);
    EXPECT_EQ(label->letter(0)->opacity(), 255);
    label->setString("えお");  // letters are made again for the new text
    // The opacity set on the old letter at index 1 does not carry over to the new one.
    EXPECT_EQ(label->letter(1)->opacity(), 255);
}

TEST_F(HeadlessTest, CharacterMapLabelSizeFollowsItsCells) {
    auto label = LabelAtlas::create("123", "no-such-map.png", 17, 26, '0');
    // The size comes from the character count and the cell size, 3 * 17 by 26, so it is right even
    // though the picture can't be found.
    EXPECT_EQ(label->contentSize(), Size(51, 26));
    label->setString("7");
    EXPECT_EQ(label->contentSize(), Size(17, 26));
    EXPECT_TRUE(loggedContaining("no-such-map.png"));
}

TEST_F(HeadlessTest, SimplifiedChineseFontNamesTakeTheScFaceOfTheCollection) {
    TTF_Font* japanese = FontCache::shared().font("fonts/HiraPro W3.otf", 20);
    TTF_Font* chinese = FontCache::shared().font("fonts/Hiragino Sans GB W3.ttc", 20);
    ASSERT_TRUE(japanese && chinese);
    EXPECT_NE(japanese, chinese);
    // Both names lead to the Noto CJK collection (linked, or by the fallback).
    EXPECT_NE(std::string(TTF_FontFaceFamilyName(japanese)).find("JP"), std::string::npos);
    EXPECT_NE(std::string(TTF_FontFaceFamilyName(chinese)).find("SC"), std::string::npos);
}

TEST_F(HeadlessTest, MaxLinesCutsTheTextWithAnEllipsisThatFitsTheBox) {
    const float box = 340.0f;
    struct Case {
        const char* text;
        int maxLines;
        int lines;
        bool cut;
    };
    // A limit of 0 means no limit: the same text that is cut at 2 and at 1 runs to its full three
    // lines. The long word has no space to break at and must still keep some letters. In the last
    // row every line is short, so dropping the third line is by itself enough to count as cut.
    const Case cases[] = {
        {"今日はいい天気ですね。散歩に行きませんか？駅前のカフェで待ってるね", 2, 2, true},
        {"今日はいい天気ですね。散歩に行きませんか？駅前のカフェで待ってるね", 1, 1, true},
        {"今日はいい天気ですね。散歩に行きませんか？駅前のカフェで待ってるね", 0, 3, false},
        {"今日はいい天気ですね。散歩に行きませんか", 2, 2, false},  // fits: untouched
        {"See you at the station cafe tomorrow morning, and bring the umbrella please", 2, 2, true},
        {"Supercalifragilisticexpialidociouslyunbreakablewordthatneverends", 1, 1, true},
        {"一行目\n二行目\n三行目", 2, 2, true},
    };
    // The same path and size as the labels below, so that the widths measured here are comparable
    // with theirs.
    TTF_Font* font = FontCache::shared().font(kBodyFont, 27);
    ASSERT_NE(font, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = Label::createWithTTF(c.text, kBodyFont, 27, Size(box, 0));
        label->setMaxLines(c.maxLines);
        EXPECT_EQ(label->lineCount(), c.lines);
        EXPECT_EQ(label->isTruncated(), c.cut);
        const std::string last = label->lineText(label->lineCount() - 1);
        const std::string ellipsis = "…";
        // The size is tested first because the subtraction is unsigned and would wrap around for a
        // line shorter than the ellipsis.
        const bool endsInEllipsis =
            last.size() >= ellipsis.size() && last.compare(last.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
        EXPECT_EQ(endsInEllipsis, c.cut) << last;
        if (c.cut) {
            EXPECT_GT(last.size(), ellipsis.size()) << "nothing kept before the ellipsis";
        }
        for (int i = 0; i < label->lineCount(); ++i) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, label->lineText(i).c_str(), &w, &h), 0);
            EXPECT_LE(w, box + 1.0f) << label->lineText(i);  // measured by the font itself
        }
        EXPECT_FLOAT_EQ(label->contentSize().height, c.lines * label->lineHeight());
    }
}

TEST_F(HeadlessTest, MaxLinesFollowsLaterTextChangesAndCanBeLifted) {
    auto label = Label::createWithTTF("短い", kBodyFont, 27, Size(340, 0));
    label->setMaxLines(1);
    EXPECT_FALSE(label->isTruncated());
    // The limit set earlier still applies to new text: 20 characters of 27 points need 540 points,
    // more than one line of 340.
    label->setString("今日はいい天気ですね。散歩に行きませんか");
    EXPECT_TRUE(label->isTruncated());
    EXPECT_EQ(label->lineCount(), 1);
    // At most 12 characters fit on the one line, so index 15 has been cut.
    EXPECT_EQ(label->letter(15), nullptr);  // a character cut away has no letter
    EXPECT_NE(label->letter(0), nullptr);
    // The label keeps the full string while it shows a shortened one, so lifting the limit brings
    // the second line back without setting the text again.
    label->setMaxLines(0);
    EXPECT_FALSE(label->isTruncated());
    EXPECT_EQ(label->lineCount(), 2);
}
