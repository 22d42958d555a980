// The chat's layout rules that do not need a screen: the one-line narrowing, the read-mark
// rule, the time label and the bubble pieces.
#include <gtest/gtest.h>

#include <string>

#include "Chat/BubbleNarrowing.h"
#include "Chat/ChatClock.h"
#include "Chat/ReadMark.h"
#include "Chat/SpeechBubble.h"
#include "ScreenTest.h"
#include "engine/Sprite.h"

namespace {

TEST(BubbleNarrowingTest, OneLineTextsNarrowTheStripToTheirLength) {
    struct Case {
        const char* text;
        int lines;
        float stripWidth;
        float scaleX;
        float shrink;
    };
    const Case cases[] = {
        {"abcd", 1, 400.0f, 0.4375f, 225.0f},               // (4 x 27 + 27) / 400 + 0.1
        {"おはよう", 1, 400.0f, 0.4375f, 225.0f},            // characters, not bytes
        {"abcdefghijklmn", 1, 400.0f, 1.0f, 0.0f},          // 1.1125: not narrowed
        {"abcdefghijkl", 1, 400.0f, 0.9775f, 9.0f},        // 351 / 400 + 0.1, just under 1
        {"abcd", 2, 400.0f, 1.0f, 0.0f},                    // two lines keep the full width
        {"", 0, 400.0f, 0.1675f, 333.0f},                   // an empty text counts as one line
        {"abcd", 1, 0.0f, 1.0f, 0.0f},                      // a missing strip image
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BubbleNarrowing narrowing = BubbleNarrowing::of(c.text, c.lines, c.stripWidth);
        EXPECT_NEAR(narrowing.scaleX, c.scaleX, 1e-4f);
        EXPECT_NEAR(narrowing.shrink, c.shrink, 1e-3f);
    }
}

TEST(ReadMarkTest, OlderAnswersAtOnceTheNewestOnceRead) {
    struct Case {
        int slot;
        int completed;
        bool read;
        bool shown;
    };
    const Case cases[] = {
        {0, 3, false, true},   // slot 0 < 3 - 1
        {2, 3, false, false},  // the newest answer waits for the read flag
        {2, 3, true, true},
        {1, 3, false, true},   // 1 < 3 - 1: an older answer
        {1, 2, false, false},  // the newest answer, not yet read
        {2, 5, false, true},   // a mail and a monologue among 5 entries: 2 < 4 at once
        {0, 1, true, true},
        {0, 1, false, false},
        {0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " of " + std::to_string(c.completed));
        EXPECT_EQ(ReadMark::shown(c.slot, c.completed, c.read), c.shown);
    }
}

TEST(ChatClockTest, ShowsHourAndMinuteAndFallsBackForShortStamps) {
    const std::pair<const char*, const char*> cases[] = {
        {"200010011200", "12 : 00"},
        {"20261224093015", "09 : 30"},
        {"202612242359", "23 : 59"},
        {"", "12 : 00"},          // a stamp that did not decipher loads as ""
        {"20261224093", "12 : 00"},  // one short of hour and minute
    };
    for (const auto& [stamp, shown] : cases) {
        SCOPED_TRACE(stamp);
        EXPECT_EQ(ChatClock::hourMinute(stamp), shown);
    }
}

class SpeechBubbleTest : public vntest::ScreenTest {};

TEST_F(SpeechBubbleTest, PiecesSpanThirtyPointsPerLineAndNeverInvert) {
    for (int lines : {0, 1, 4}) {
        SCOPED_TRACE(lines);
        auto strip = SpeechBubble::build(SpeechBubble::Side::Player, lines);
        ASSERT_EQ(strip->childCount(), 3u);
        const int shownLines = lines < 1 ? 1 : lines;
        const auto& pieces = strip->children();
        const engine::Node* middle = pieces[0].get();
        const engine::Node* top = pieces[1].get();
        const engine::Node* under = pieces[2].get();
        EXPECT_FLOAT_EQ(middle->scaleY(), static_cast<float>(shownLines * 30 - 30));
        EXPECT_FLOAT_EQ(top->position().y, static_cast<float>(shownLines * 15 - 15));
        EXPECT_FLOAT_EQ(under->position().y, static_cast<float>(15 - shownLines * 15));
        EXPECT_GE(top->position().y, under->position().y);
        EXPECT_FLOAT_EQ(top->position().x, strip->contentSize().width / 2.0f);
    }
}

}  // namespace
