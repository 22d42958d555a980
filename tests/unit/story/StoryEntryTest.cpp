/*
 * Runs tables of raw script texts through StoryEntry::parse and compares the parts it returns. The
 * first table covers the split at the first bar, the kind chosen from the marker and what that
 * kind means for answer slots and for ending on arrival. The second covers the sender number that
 * a mail carries after its marker. Each failure prints the text of its row.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Story/StoryEntry.h"

namespace {

// Only the first bar splits: "noAnswer|Bye|for now" keeps "Bye|for now" as its rest, and blanks
// stay on both sides. A single unknown word counts as a mistyped marker, while "Why? " or nothing
// before the bar counts as message text; neither of these kinds takes a slot or ends on arrival.
TEST(StoryEntry, TheMarkerBeforeTheFirstBarDecidesTheKind) {
    const struct {
        const char* text;
        EntryKind kind;
        const char* marker;
        const char* rest;
        bool takesSlot;
        bool endsOnArrival;
    } cases[] = {
        {"Plain question?", EntryKind::Question, "", "Plain question?", true, false},
        {"auto|Good morning", EntryKind::AutoAnswer, "auto", "Good morning", true, false},
        {"noAnswer|Bye|for now", EntryKind::NoAnswer, "noAnswer", "Bye|for now", false, true},
        {"logu|anything", EntryKind::Monologue, "logu", "anything", false, true},
        {"mail|3|not used", EntryKind::Mail, "mail", "3|not used", false, false},
        {"mial|2", EntryKind::UnknownMarker, "mial", "2", false, false},
        {"Auto|x", EntryKind::UnknownMarker, "Auto", "x", false, false},  // markers are case-sensitive
        {"Why? | Because.", EntryKind::BarInMessage, "Why? ", " Because.", false, false},
        {"|leading bar", EntryKind::BarInMessage, "", "leading bar", false, false},
    };
    for (const auto& c : cases) {
        const StoryEntry entry = StoryEntry::parse(c.text);
        EXPECT_EQ(entry.kind, c.kind) << c.text;
        EXPECT_EQ(entry.hasBar(), c.kind != EntryKind::Question) << c.text;
        EXPECT_EQ(entry.marker, c.marker) << c.text;
        EXPECT_EQ(entry.rest, c.rest) << c.text;
        EXPECT_EQ(entry.takesAnswerSlot(), c.takesSlot) << c.text;
        EXPECT_EQ(entry.endsOnArrival(), c.endsOnArrival) << c.text;
    }
}

// The digits must fill the whole part up to the next bar or the end, so a sign, a blank or a
// trailing letter gives no sender. 2147483647 is the largest 32-bit int; one more is refused and
// does not wrap round.
TEST(StoryEntry, AMailSenderIsDecimalDigitsThatFitAnInt) {
    const struct {
        const char* text;
        std::optional<int> sender;
    } cases[] = {
        {"mail|3|not used", 3},  {"mail|12", 12},          {"mail|0", 0},
        {"mail|x2", std::nullopt}, {"mail|2x", std::nullopt}, {"mail| 2", std::nullopt},
        {"mail|-2", std::nullopt}, {"mail|", std::nullopt},   {"mail||3", std::nullopt},
        {"mail|2147483647", 2147483647}, {"mail|2147483648", std::nullopt}, {"mail|99999999999|x", std::nullopt},
    };
    for (const auto& c : cases) {
        const StoryEntry entry = StoryEntry::parse(c.text);
        EXPECT_EQ(entry.sender(), c.sender) << c.text;
        // The game reads a sender that is not decimal as 0.
        EXPECT_EQ(entry.senderNumber(), c.sender.value_or(0)) << c.text;
    }
}

}  // namespace
