/*
 * Runs whole routes through the simulator with fixed answer policies and checks the recorded
 * timeline of each character: unlock, arrival, delivery, answer and ending. Both helpers at the
 * top serve each test: one builds the settings, the other runs them and fails the test on an error
 * text. Times in the results are seconds from the start of the route.
 */
#include <gtest/gtest.h>

#include <string>

#include "Story/StoryConstants.h"
#include "StorySimulator.h"
#include "TimelineReport.h"
#include "TestEnvironment.h"

namespace {

SimulationSettings fixtureRoute(const std::string& castCode) {
    SimulationSettings settings;
    settings.documentPath = std::string(VN_TEST_DATA_DIR) + "/story_fixture.json";
    settings.castCode = castCode;
    // The run is capped at three days, 259200 seconds. A conversation that is still open then
    // would show up as allEnded being false.
    settings.playerName = "Mia";
    settings.maxSeconds = 3 * 86400;
    return settings;
}

SimulationResult simulate(const SimulationSettings& settings) {
    std::string error;
    SimulationResult result = StorySimulator(settings).run(error);
    // A non-fatal check, because a function that returns a value cannot use ASSERT. Callers
    // therefore assert allEnded before they index the characters.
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
    // Delivery comes before the stamp: if entry 1 arrives at t, it ends at t + 15, and entry 2 is
    // delivered at that moment but stamped t + 30.
    EXPECT_EQ(ren.entries[2].delivered, ren.entries[1].ended);
}

TEST_F(StorySimulatorTest, WrongAnswersAndTheFemaleRouteEndBad) {
    SimulationSettings wrong = fixtureRoute("M");
    wrong.policy = AnswerPolicy::Wrong;
    const SimulationResult result = simulate(wrong);
    ASSERT_TRUE(result.allEnded);
    for (const CharacterRecord& c : result.characters) EXPECT_FALSE(c.good) << c.index;
    EXPECT_EQ(result.characters[0].entries.size(), 6u);  // affection 0 at the second wrong answer

    const SimulationResult female = simulate(fixtureRoute("F"));
    ASSERT_TRUE(female.allEnded);
    EXPECT_EQ(female.characters[0].name, "Aya");
    EXPECT_EQ(female.characters[3].endedAt, 0);  // no answers: ended at set-up
    EXPECT_EQ(female.characters[3].endingText, "She stopped writing to you.");
}

TEST_F(StorySimulatorTest, ListedChoicesAndASeedGiveTheSameTimelineEveryRun) {
    SimulationSettings listed = fixtureRoute("M");
    listed.policy = AnswerPolicy::Listed;
    listed.choices = {2, 0, 2, 2};
    // Character 1 uses its own list instead of the shared one. Two plain answers give 50 + 10 + 10
    // = 70, below 80, so it ends badly after two entries.
    listed.choicesByCharacter[1] = {2, 2};
    listed.replyDelay = 30;
    listed.seed = 9;
    const SimulationResult first = simulate(listed);
    const SimulationResult second = simulate(listed);
    EXPECT_EQ(TimelineReport::json(first), TimelineReport::json(second));
    const CharacterRecord& ren = first.characters[0];
    EXPECT_TRUE(ren.good);
    EXPECT_EQ(ren.motion, 80);  // 60, automatic answer, 70, 80: the last entries still play
    EXPECT_EQ(ren.entries.size(), 11u);
    // The reply delay counts from delivery, not from the arrival stamp, which may differ.
    EXPECT_EQ(ren.entries[0].ended, ren.entries[0].delivered + 30);
    EXPECT_EQ(ren.entries[0].choice, 2);
    const CharacterRecord& kai = first.characters[1];
    EXPECT_FALSE(kai.good);
    EXPECT_EQ(kai.motion, 70);
    EXPECT_EQ(kai.entries.size(), 2u);
}

}  // namespace
