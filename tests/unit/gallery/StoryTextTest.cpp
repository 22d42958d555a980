/*
 * Checks the splitting of a story text into pages, one table row per rule. A bar ends a page, text
 * after the last bar is dropped, and each "A" in the text becomes the player's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gallery/StoryText.h"

namespace {

struct Case {
    const char* what;
    std::string text;
    std::string name;
    std::vector<std::string> pages;
};

TEST(StoryText, SplitsAtBarsDropsTheTailAndPutsThePlayerInPlaceOfA) {
    const Case cases[] = {
        {"three segments, two bars: the third is never shown", "one|two|three", "Alan", {"one", "two"}},
        {"no bar: no page", "ENDING", "Alan", {}},
        {"empty text", "", "Alan", {}},
        {"a name holding an A is not expanded again", "A met A.|", "Alan", {"Alan met Alan."}},
        {"an empty name removes the mark", "「A」|", "", {"「」"}},
        {"empty pages are kept in order", "||x|", "Bo", {"", "", "x"}},
        {"a multi-byte text around the mark", "来てくれたんだ、A|次|", "Alan", {"来てくれたんだ、Alan", "次"}},
        {"more than five pages are all kept", "1|2|3|4|5|6|7|", "Alan", {"1", "2", "3", "4", "5", "6", "7"}},
    };
    // For "||x|" the three bars end two empty pages and then "x".
    for (const Case& c : cases) EXPECT_EQ(StoryText::pages(c.text, c.name), c.pages) << c.what;
}

}  // namespace
