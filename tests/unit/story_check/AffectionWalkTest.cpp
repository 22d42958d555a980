#include <gtest/gtest.h>

#include "AffectionWalk.h"
#include "Story/StoryEntry.h"

namespace {

using storycheck::walkConversation;

std::vector<StoryEntry> script(std::initializer_list<const char*> raw) {
    std::vector<StoryEntry> entries;
    for (const char* r : raw) entries.push_back(StoryEntry::parse(r));
    return entries;
}

TEST(AffectionWalk, EndingsFollowTheProgressionRules) {
    struct Case {
        const char* name;
        std::vector<StoryEntry> entries;
        size_t slots;
        int choice;
        bool good;
        int affection;
        size_t endedAt;
    };
    const auto twoQuestions = script({"Hi?", "auto|Morning", "logu|", "How are you?", "noAnswer|Bye"});
    const Case cases[] = {
        // 50 + 20 + 20 = 90: the remaining entries play out and the ending is good.
        {"best answers", twoQuestions, 3, 0, true, 90, 4},
        // 50 + 10 + 10 = 70: below 80 when the answers run out, so it ends right there.
        {"plain answers", twoQuestions, 3, 2, false, 70, 3},
        // 50 - 30 = 20, then 0: affection 0 ends at once.
        {"wrong answers", twoQuestions, 3, 1, false, 0, 3},
        // An automatic answer changes nothing: one question cannot reach 80.
        {"one question", script({"auto|Hi", "Hi?", "noAnswer|Bye"}), 2, 0, false, 70, 1},
        // 50 + 20 * 3 clamps to 100.
        {"clamped", script({"a?", "b?", "c?"}), 3, 0, true, 100, 2},
        // No answers at all: set-up ends the conversation with affection 50.
        {"no answer list", script({"a?", "b?"}), 0, 0, false, 50, 0},
    };
    for (const Case& c : cases) {
        auto result = walkConversation(c.entries, c.slots, c.choice);
        EXPECT_EQ(result.good, c.good) << c.name;
        EXPECT_EQ(result.affection, c.affection) << c.name;
        EXPECT_EQ(result.endedAt, c.endedAt) << c.name;
    }
}

}  // namespace
