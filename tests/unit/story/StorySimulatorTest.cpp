/*
 * Plays whole routes of the fixture story through StorySimulator and checks the records it
 * returns: times, choices, motion and endings of each character. fixtureRoute supplies the common
 * settings, a test changes the answer policy, the choices or the observer, and simulate runs the
 * result. The last test also follows a run from inside, with an observer that logs the events of
 * character 0 and can pick an answer or stop the run.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Story/StoryConstants.h"
#include "StorySimulator.h"
#include "TimelineReport.h"
#include "TestEnvironment.h"

namespace {

// castCode names the cast that is played with, not the player's gender. The answer policy keeps
// its default, which the first test relies on for the best answers.
SimulationSettings fixtureRoute(const std::string& castCode) {
    SimulationSettings settings;
    settings.documentPath = std::string(VN_TEST_DATA_DIR) + "/story_fixture.json";
    settings.castCode = castCode;
    settings.playerName = "Mia";
    // Three simulated days; the tests that expect allEnded need every conversation to end within
    // them.
    settings.maxSeconds = 3 * 86400;
    return settings;
}

// An error is recorded without ending the test, so the result still goes back to the caller. Each
// call builds its own simulator, so two runs share no simulator object.
SimulationResult simulate(const SimulationSettings& settings) {
    std::string error;
    SimulationResult result = StorySimulator(settings).run(error);
    EXPECT_EQ(error, "");
    return result;
}

using StorySimulatorTest = vntest::EngineTest;

TEST_F(StorySimulatorTest, BestAnswersEndTheMaleRouteGoodWhereTheScriptAllows) {
    // Characters 4..12 have one answer slot: 50 + 20 stays below 80, so no good ending.
    const SimulationResult result = simulate(fixtureRoute("M"));
    ASSERT_TRUE(result.allEnded);
    ASSERT_EQ(result.characters.size(), 13u);
    for (const CharacterRecord& c : result.characters) {
        EXPECT_EQ(c.good, c.index < 4) << c.index;
        // The first entry is stamped with the start time itself, but the character counts as
        // unlocked one second later.
        EXPECT_EQ(c.unlocked, INIT_TIME[c.index] + 1) << c.index;
        ASSERT_FALSE(c.entries.empty());
        EXPECT_EQ(c.entries[0].arrival, INIT_TIME[c.index]) << c.index;
    }
    const CharacterRecord& ren = result.characters[0];
    EXPECT_EQ(ren.entries.size(), 11u);
    EXPECT_EQ(ren.endingText, "Ren-kun is yours forever!");
    // The automatic answer came 15 s after its arrival, the next entry is stamped 15 s later.
    EXPECT_EQ(ren.entries[1].ended, ren.entries[1].arrival + 15);
    EXPECT_EQ(ren.entries[2].arrival, ren.entries[1].ended + 15);
    // Delivery comes before the stamped arrival here. If entry 1 arrives at second 100, it ends at
    // 115; entry 2 is delivered at 115 too, yet carries 130 as its arrival.
    EXPECT_EQ(ren.entries[2].delivered, ren.entries[1].ended);
}

TEST_F(StorySimulatorTest, WrongAnswersAndTheFemaleRouteEndBad) {
    SimulationSettings wrong = fixtureRoute("M");
    wrong.policy = AnswerPolicy::Wrong;
    const SimulationResult result = simulate(wrong);
    ASSERT_TRUE(result.allEnded);
    for (const CharacterRecord& c : result.characters) EXPECT_FALSE(c.good) << c.index;
    EXPECT_EQ(result.characters[0].entries.size(), 6u);  // affection 0 at the second wrong answer
    ASSERT_FALSE(result.characters[0].endingPages.empty());
    EXPECT_EQ(result.characters[0].endingPages.front(), "He stopped writing to you.");  // the bad-ending card

    const SimulationResult female = simulate(fixtureRoute("F"));
    ASSERT_TRUE(female.allEnded);
    EXPECT_EQ(female.characters[0].name, "Aya");
    EXPECT_EQ(female.characters[3].endedAt, 0);  // no answers: ended at set-up
    EXPECT_EQ(female.characters[3].endingText, "She stopped writing to you.");
}

TEST_F(StorySimulatorTest, ListedChoicesAndASeedGiveTheSameTimelineEveryRun) {
    SimulationSettings listed = fixtureRoute("M");
    listed.policy = AnswerPolicy::Listed;
    // One number per answer slot. Slot 1 belongs to the automatic answer, so its 0 adds nothing:
    // 50 + 10, then 10 and 10 for the last two slots, gives 80.
    listed.choices = {2, 0, 2, 2};
    // Character 1 gets a list of its own: 50 + 10 + 10 is 70, below the 80 that a good ending
    // needs.
    listed.choicesByCharacter[1] = {2, 2};
    listed.replyDelay = 30;
    listed.seed = 9;
    const SimulationResult first = simulate(listed);
    const SimulationResult second = simulate(listed);
    // Comparing the whole reports as text catches a difference in any value they contain, not just
    // in those checked below.
    EXPECT_EQ(TimelineReport::json(first), TimelineReport::json(second));
    const CharacterRecord& ren = first.characters[0];
    EXPECT_TRUE(ren.good);
    EXPECT_EQ(ren.motion, 80);  // 60, automatic answer, 70, 80: the last entries still play
    EXPECT_EQ(ren.entries.size(), 11u);
    // The reply delay counts from the delivery of the entry.
    EXPECT_EQ(ren.entries[0].ended, ren.entries[0].delivered + 30);
    EXPECT_EQ(ren.entries[0].choice, 2);
    const CharacterRecord& kai = first.characters[1];
    EXPECT_FALSE(kai.good);
    EXPECT_EQ(kai.motion, 70);
    EXPECT_EQ(kai.entries.size(), 2u);
}

// Records what the simulator tells it about character 0 and answers with the good choice.
class RecordingObserver : public SimulationObserver {
public:
    void arrived(const CharacterRecord& c, const EntryRecord& e, int64_t) override {
        if (c.index == 0) events.push_back("arrived " + std::to_string(e.index));
    }
    void ended(const CharacterRecord& c, const EntryRecord& e, int64_t) override {
        if (c.index == 0) events.push_back("ended " + std::to_string(e.index));
    }
    void finished(const CharacterRecord& c, int64_t) override {
        if (c.index == 0) events.push_back("finished");
    }
    // Returns the place of the answer, no value to leave the answer to the policy, or -1 to stop
    // the run.
    std::optional<int> choose(int character, const std::array<std::string, 3>& offered) override {
        if (character != 0) return std::nullopt;
        // Lowered before the test, so 0 stops at the first question. Other characters have
        // returned above and use up none of the allowance.
        if (--answersLeft < 0) return -1;
        // The good choice (+10) wherever the shuffle put it.
        for (int place = 0; place < 3; ++place) {
            if (offered[static_cast<size_t>(place)] != goodChoice) continue;
            ++picked;
            return place;
        }
        return std::nullopt;
    }
    std::vector<std::string> events;
    std::string goodChoice;
    int answersLeft = 100;
    int picked = 0;
};

TEST_F(StorySimulatorTest, AnObserverSeesEveryEntryInOrderAndMayAnswerOrStop) {
    RecordingObserver observer;
    observer.goodChoice = "Sometimes.";  // the fixture's good choice of Ren's first question
    SimulationSettings settings = fixtureRoute("M");
    // The settings hold only a pointer, so the observer must outlive the run; its log is read
    // afterwards.
    settings.observer = &observer;
    settings.focus = 0;
    const SimulationResult result = simulate(settings);
    EXPECT_FALSE(result.stopped);
    const CharacterRecord& ren = result.characters[0];
    ASSERT_TRUE(ren.ended);
    // The record keeps the number of the choice, while choose returned the place where the shuffle
    // had put it.
    EXPECT_EQ(ren.entries[0].choice, 2);
    EXPECT_EQ(ren.entries[0].motionAfter, 60);
    EXPECT_EQ(observer.picked, 1);  // later questions offer other texts: the policy answers them
    // Each entry ends before the next arrives, even when an automatic answer delivers the next
    // entry in the tick it ends; the ending comes last.
    std::vector<std::string> expected;
    for (size_t k = 0; k < ren.entries.size(); ++k) {
        expected.push_back("arrived " + std::to_string(k));
        // A negative end time marks an entry that did not end, so no such event is expected for
        // it.
        if (ren.entries[k].ended >= 0) expected.push_back("ended " + std::to_string(k));
    }
    expected.push_back("finished");
    EXPECT_EQ(observer.events, expected);
    EXPECT_TRUE(ren.good);
    EXPECT_TRUE(ren.endingPages.empty()) << "the fixture has no ending stories";

    RecordingObserver quitter;
    // The first question already gets -1, so the run stops with one entry recorded and the
    // conversation still open.
    quitter.answersLeft = 0;
    settings.observer = &quitter;
    const SimulationResult stopped = simulate(settings);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.characters[0].ended);
    EXPECT_EQ(stopped.characters[0].entries.size(), 1u);
}

}  // namespace
