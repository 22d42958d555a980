/*
 * Runs the byte-limited text cut and the good-end variant lookup over small tables of hand-written
 * cases; a failing row is named by its label or by its cast and number.
 */
#include <gtest/gtest.h>

#include <string>

#include "Story/StoryConstants.h"
#include "Story/TextCut.h"

namespace {

using story::CutEnding;
using story::cutAtCharacterBoundary;

const std::string kThreeBytes = "\xE3\x81\x82";  // U+3042

struct CutCase {
    const char* name;
    std::string text;
    CutEnding ending;
    std::string expected;
};

TEST(TextCut, CutsAtTheFirstCharacterBoundaryAtOrAfterTheLimit) {
    const std::string a96(96, 'a');
    const std::string a95(95, 'a');
    // With 95 letters in front, the three-byte character fills bytes 95 to 97, so the cut at 96
    // moves on to 98 and keeps it whole. If the text ends there, nothing was removed:
    // WhenShortened adds no dots, Always still does.
    const CutCase cases[] = {
        {"exactly 96 bytes stays", a96, CutEnding::WhenShortened, a96},
        {"byte 96 starts a character", a96 + kThreeBytes + "b", CutEnding::WhenShortened, a96 + "..."},
        {"byte 96 inside a character", a95 + kThreeBytes + "bb", CutEnding::WhenShortened, a95 + kThreeBytes + "..."},
        {"boundary search reaches the end: preview uncut", a95 + kThreeBytes, CutEnding::WhenShortened,
         a95 + kThreeBytes},
        {"boundary search reaches the end: notification still ends in dots", a95 + kThreeBytes, CutEnding::Always,
         a95 + kThreeBytes + "..."},
        {"notification cut", a96 + "bcd", CutEnding::Always, a96 + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(cutAtCharacterBoundary(c.text, c.ending), c.expected) << c.name;
}

TEST(StoryTables, GoodEndVariantFollowsTheCastsTable) {
    struct Case {
        const char* cast;
        int number;
        int variant;
    } cases[] = {{"M", 6, 0}, {"M", 2, 0}, {"M", 11, 1}, {"M", 1, 2}, {"M", 13, 2},
                 {"F", 5, 0}, {"F", 1, 1}, {"F", 10, 1}, {"F", 6, 2}, {"F", 3, 2}};
    // The table counts characters from 1 and the function from 0: M 6 asks for index 5.
    for (const auto& c : cases) EXPECT_EQ(goodEndVariant(c.cast, c.number - 1), c.variant) << c.cast << c.number;
}

}  // namespace
