/*
 * Checks the search for capital A's that would wrongly be replaced by the player's name, by
 * counting the faults per text. The second argument switches on the English article rule.
 */
#include <gtest/gtest.h>

#include "PlayerNamePlaceholder.h"

namespace {

using storycheck::misusedPlaceholders;

TEST(PlayerNamePlaceholder, StandaloneNameIsAccepted) {
    for (const char* text : {"A", "A, you came.", "I kept thinking of A.", "Good night, A!", "\"A?\" he asked.",
                             "A laughed and waved.", "A's message", "A\nwas there"}) {
        EXPECT_TRUE(misusedPlaceholders(text, true).empty()) << text;
    }
}

TEST(PlayerNamePlaceholder, CapitalAInWordsAndTheArticleAreFaults) {
    struct Case {
        const char* text;
        size_t faults;
    };
    // Each wrong A counts by itself. "After A left, A moment passed." has two faults, the A of
    // "After" and the article before "moment"; the A between them is a proper name and is not
    // counted.
    for (const Case& c : {Case{"At the station.", 1}, Case{"And then, A smiled.", 1}, Case{"ASAP", 2},
                          Case{"A little later, A came.", 1}, Case{"After A left, A moment passed.", 2},
                          Case{"In April", 1}, Case{"MAMA", 2}}) {
        EXPECT_EQ(misusedPlaceholders(c.text, true).size(), c.faults) << c.text;
    }
}

TEST(PlayerNamePlaceholder, OnlyTheArticleRuleIsEnglish) {
    // Japanese and Chinese text sits right against the name; a Latin word is still a fault.
    EXPECT_TRUE(misusedPlaceholders("Aのための一杯", false).empty());
    EXPECT_TRUE(misusedPlaceholders("A little", false).empty());
    EXPECT_EQ(misusedPlaceholders("AからのDNA鑑定", false).size(), 1u);
    EXPECT_EQ(misusedPlaceholders("A little", true).size(), 1u);
}

}  // namespace
