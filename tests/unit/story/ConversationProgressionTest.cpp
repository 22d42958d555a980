/*
 * Plays single conversations through their whole life on a simulated clock: unlocking, arrival of
 * an entry, answer, wait, ending, retry and reloading. An entry arrives in a tick once the wait
 * since the last end is over; answering or opening it ends it, draws the next wait and raises the
 * answered count, which is also the index of the next entry. The tests check the roster's getters
 * together with the saved keys, because a new roster must continue from those keys alone. Table
 * tests reset the store and the roster for a new case, then save its starting values before the
 * roster is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameEngine/DataManager.h"
#include "StoryTestSupport.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/StringUtils.h"

namespace storytest {
namespace {

using engine::Clock;

// Test names for the cases run at both speeds.
std::string speedName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "doubleSpeed" : "normalSpeed"; }

// Starts the route of a female player with its first play at kStart, so the keys checked here
// carry the cast code M and expected stamps can be given as offsets from kStart.
class ConversationProgression : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        startRoute("F");
    }
    // A missing key reads as 0, since std::stoll throws on text that is not a number.
    static int64_t savedEpoch(const std::string& key) { return std::stoll(saved(key, "0")); }
    /// Delivers the first entry of conversation i (ticks until it is ready).
    void deliverFirst(int i) {
        // A failed ASSERT leaves only this helper, not the calling test. The limit leaves room for
        // index 3, whose delay is 10800 s.
        ASSERT_TRUE(runUntil([&] { return conversation(i).messageReady(); }, 60000));
    }
    /// Ticks until conversation i has a waiting entry; the clock of its arrival tick.
    int64_t waitForNext(int i) {
        // EXPECT is used because the ASSERT macros need a function returning void.
        EXPECT_TRUE(runUntil([&] { return conversation(i).messageReady(); }, 3000));
        return Clock::now();
    }
};

// Unlocking needs more time than the delay, so even a delay of 0 is still locked at the first play
// itself. The tick that unlocks a character does not yet deliver; the entry comes one tick later
// but is stamped with the first play plus the delay.
TEST_F(ConversationProgression, CharactersUnlockAfterTheirDelayAndTheFirstEntryIsStampedAtFirstPlayPlusDelay) {
    EXPECT_FALSE(roster().isUnlock(0));
    EXPECT_EQ(roster().unlockedCount(), 0);

    runFor(1);  // one second after the first play
    EXPECT_TRUE(roster().isUnlock(0));
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::NoReady);
    EXPECT_EQ(saved("giftSee_M_0"), "1");

    runFor(1);
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::Ready);
    EXPECT_EQ(roster().getQ(0, 0, true), "20260101090000");  // first play, Tokyo time
    EXPECT_EQ(roster().getNewestTime(0), std::to_string(kStart));
    EXPECT_EQ(saved("Readed_M_0"), "1");

    // Index 2 waits 90 s: locked at 90, unlocked from 91, stamped first play + 90.
    runFor(88);
    ASSERT_EQ(Clock::now(), kStart + 90);
    EXPECT_FALSE(roster().isUnlock(2));
    runFor(1);
    EXPECT_TRUE(roster().isUnlock(2));
    runFor(1);
    EXPECT_EQ(roster().getQ(2, 0, true), stamp(kStart + 90));

    const struct {
        int index;
        int64_t delay;
    } later[] = {{11, 300}, {12, 720}, {1, 900}, {6, 1800}};
    // The delays must stay in rising order, as the clock only moves forward. It stands at 92 s
    // here, so the first step is 208 s to reach 300. The two extra seconds are one tick to unlock
    // and one to deliver.
    for (const auto& c : later) {
        runFor(kStart + c.delay - Clock::now());
        EXPECT_FALSE(roster().isUnlock(c.index)) << c.index;
        runFor(2);
        EXPECT_TRUE(conversation(c.index).messageReady()) << c.index;
        EXPECT_EQ(roster().getQ(c.index, 0, true), stamp(kStart + c.delay)) << c.index;
    }
    EXPECT_FALSE(roster().isUnlock(3));  // 10800 s
}

// A late delivery is stamped with the moment it was due, the end of the last entry plus its wait,
// and that moment is saved as the new last time. A day would hold many waits, yet only one entry
// arrives, because it is a question that waits for its answer.
TEST_F(ConversationProgression, AfterADayAwayAWaitingQuestionArrivesStampedInThePastAndNothingFollows) {
    deliverFirst(2);
    ASSERT_TRUE(answer(2, 0));
    const int64_t end = Clock::now();
    const int wait = roster().getWaitTime(2);
    EXPECT_EQ(roster().getA(2, 0, true), stamp(end));

    // The new roster must take the end time and the drawn wait from the saved data, not from
    // memory.
    restart();
    Clock::advance(86400);
    tick();
    EXPECT_EQ(roster().getMessageStatus(2), MessageStatus::Ready);
    EXPECT_EQ(roster().getQ(2, 1, true), stamp(end + wait));
    EXPECT_EQ(savedEpoch("lastAnswerTime_M_2"), end + wait);

    runFor(3600);
    EXPECT_EQ(roster().getAnswered(2), 1);
    EXPECT_EQ(saved("QusetionTime_M_2_2"), "<none>");
    // The count of unread entries is 2, as neither entry was opened through readed; answering
    // alone does not clear it.
    EXPECT_EQ(saved("Readed_M_2"), "2");
}

// Pins the arrival to the exact second: nothing one second before the wait ends, the entry at its
// end. Choice 2 adds 10, so affection goes 50, 60, 70, 80 and the conversation is not cut short.
TEST_F(ConversationProgression, EachLaterEntryArrivesAtTheEndOfTheWait) {
    deliverFirst(2);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(answer(2, 2));
        const int64_t end = Clock::now();
        const int wait = roster().getWaitTime(2);
        runFor(wait - 1);
        EXPECT_FALSE(conversation(2).messageReady()) << k;
        runFor(1);
        EXPECT_TRUE(conversation(2).messageReady()) << k;
        EXPECT_EQ(roster().getQ(2, k, true), stamp(end + wait)) << k;
    }
}

TEST_F(ConversationProgression, TheReadMarkShowsAfterTheReadWait) {
    deliverFirst(0);
    answer(0, 0);
    const int readWait = conversation(0).randomReadWait();
    EXPECT_FALSE(roster().canShowReadLabel(0));
    runFor(readWait - 1);
    EXPECT_FALSE(roster().canShowReadLabel(0));
    // Takes the news flag left from before, so the one seen after the next second can only come
    // from the read mark.
    roster().isNewCome(0, true);
    runFor(1);
    EXPECT_TRUE(roster().canShowReadLabel(0));
    // Asking with true also clears the flag, which is why the second question gets false.
    EXPECT_TRUE(roster().isNewCome(0, true));
    EXPECT_FALSE(roster().isNewCome(0, false));
}

// The parameter tells whether double speed is switched on before the first answer.
class AutomaticAnswer : public ConversationProgression, public ::testing::WithParamInterface<bool> {};

// The 15 s before the automatic answer are the same at both speeds; only the gap after it is
// halved.
TEST_P(AutomaticAnswer, IsGivenAfterFifteenSecondsAndTheNextEntryIsStampedAfterTheShortWait) {
    const bool doubled = GetParam();
    // A short wait is 10 s plus a read wait of 5 s. Halved in whole numbers these are 5 and 2,
    // hence 7.
    const int shortGap = doubled ? 7 : 15;
    deliverFirst(0);
    // false starts double speed and true ends it. It is set before the answer, so the wait drawn
    // by that answer is already halved.
    if (doubled) roster().rewardProcess(false);
    answer(0, 0);
    const int64_t arrival = waitForNext(0);
    ASSERT_EQ(roster().getMessageStatus(0), MessageStatus::AutoAnswer);
    EXPECT_EQ(roster().getQ(0, 1, true), stamp(arrival));

    runFor(14);
    EXPECT_EQ(roster().getAnswered(0), 1);
    // Kept to show that an automatic answer, unlike a chosen one, leaves affection alone.
    const int motion = roster().getMotion(0);
    runFor(1);
    const int64_t answeredAt = arrival + 15;
    ASSERT_EQ(Clock::now(), answeredAt);
    EXPECT_EQ(saved("answer_M_0_1"), "0");
    EXPECT_EQ(roster().getA(0, 1, true), stamp(answeredAt));
    EXPECT_EQ(roster().getMotion(0), motion);
    EXPECT_EQ(roster().getA(0, 1, false), "Good morning!");
    // The same tick delivers the message without answer, stamped still to come, and ends it.
    EXPECT_EQ(roster().getQ(0, 2, true), stamp(answeredAt + shortGap));
    // One tick ended two entries: the automatic answer raised the count from 1 to 2 and the
    // message without answer raised it to 3.
    EXPECT_EQ(roster().getAnswered(0), 3);
    EXPECT_EQ(roster().getWaitTime(0), shortGap);
}

// Bool() supplies false and true, which speedName turns into the two readable test names.
INSTANTIATE_TEST_SUITE_P(NormalAndDoubleSpeed, AutomaticAnswer, ::testing::Bool(), speedName);

class MessageWithoutAnswer : public ConversationProgression, public ::testing::WithParamInterface<bool> {};

// Entry 1 of index 3 needs no answer. It arrives after the normal wait and ends in that same tick,
// so the status does not turn to Ready for it, and only the short gap separates it from the
// question that follows.
TEST_P(MessageWithoutAnswer, EndsAtOnceAndTheNextEntryFollowsAfterTheShortWait) {
    const bool doubled = GetParam();
    const int gap = doubled ? 7 : 15;
    deliverFirst(3);
    if (doubled) roster().rewardProcess(false);
    answer(3, 0);
    const int64_t end = Clock::now();
    const int wait = roster().getWaitTime(3);
    ASSERT_TRUE(runUntil([&] { return roster().getAnswered(3) == 2; }));
    EXPECT_EQ(Clock::now(), end + wait);
    EXPECT_EQ(roster().getQ(3, 1, true), stamp(end + wait));
    EXPECT_EQ(roster().getMessageStatus(3), MessageStatus::NoReady);
    EXPECT_EQ(roster().getWaitTime(3), gap);
    runFor(gap - 1);
    EXPECT_EQ(roster().getMessageStatus(3), MessageStatus::NoReady);
    runFor(1);
    EXPECT_EQ(roster().getMessageStatus(3), MessageStatus::Ready);
    EXPECT_EQ(roster().getQ(3, 2, true), stamp(end + wait + gap));
}

INSTANTIATE_TEST_SUITE_P(NormalAndDoubleSpeed, MessageWithoutAnswer, ::testing::Bool(), speedName);

// A monologue ends on arrival like a message without answer, but it draws a normal wait where that
// one draws the short wait.
TEST_F(ConversationProgression, AMonologueEndsInTheTickItArrivesAndANormalWaitFollows) {
    ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getAnswered(0) == 3; }));
    // The saved end time is the base of the next wait. The clock would not do, since the message
    // just ended is stamped 15 s after the tick that delivered it.
    const int64_t end = savedEpoch("lastAnswerTime_M_0");
    ASSERT_EQ(roster().getWaitTime(0), 15);
    ASSERT_TRUE(runUntil([&] { return roster().getAnswered(0) == 4; }));
    EXPECT_EQ(Clock::now(), end + 15);
    EXPECT_EQ(roster().getQ(0, 3, true), stamp(end + 15));
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::NoReady);
    // answered was 3 when the wait was drawn: 40..120 plus a read wait of 20..60.
    EXPECT_GE(roster().getWaitTime(0), 60);
    EXPECT_LE(roster().getWaitTime(0), 180);
    const int wait = roster().getWaitTime(0);
    ASSERT_TRUE(runUntil([&] { return conversation(0).messageReady(); }));
    EXPECT_EQ(Clock::now(), end + 15 + wait);
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::Mail);
}

// Switching double speed on halves the wait already running and its read part in whole numbers, so
// 101 becomes 50, and saves the result. Waits drawn later are halved as they are drawn.
TEST_F(ConversationProgression, DoubleSpeedHalvesTheRunningWaitsAndEveryWaitDrawnWhileActive) {
    deliverFirst(2);
    answer(2, 0);
    const int wait = roster().getWaitTime(2);
    const int readWait = conversation(2).randomReadWait();
    roster().rewardProcess(false);
    EXPECT_EQ(roster().getWaitTime(2), wait / 2);
    EXPECT_EQ(conversation(2).randomReadWait(), readWait / 2);
    EXPECT_EQ(saved("randomWait_M_2"), std::to_string(wait / 2));
    ASSERT_TRUE(runUntil([&] { return conversation(2).messageReady(); }));
    answer(2, 0);
    // answered 1, character number 3: (40..120) * 1.5 / 2 plus (20..60) / 2.
    EXPECT_GE(roster().getWaitTime(2), 30 + 10);
    EXPECT_LE(roster().getWaitTime(2), 90 + 30);

    const int running = roster().getWaitTime(2);
    roster().rewardProcess(true);
    EXPECT_FALSE(conversation(2).isDoubled());
    EXPECT_EQ(roster().getWaitTime(2), running);  // ending double speed leaves the running wait
}

// The wait bounds leave out the read wait, which is drawn separately and has its own bounds.
struct WaitCase {
    int index;
    int answered;
    bool shortWait;
    bool doubled;
    int waitLo, waitHi, readLo, readHi;
};

// The answered count selects the range: a multiple of 5 gives 300..400, otherwise 10 or more gives
// 100..300, and the rest 40..120. Long repliers get one and a half times that, so 40..120 becomes
// 60..180. Double speed halves both parts, and a short wait has fixed values.
TEST_F(ConversationProgression, WaitsAreDrawnFromTheirRanges) {
    const WaitCase cases[] = {
        {0, 7, false, false, 40, 120, 20, 60},    // the common wait
        {0, 0, false, false, 300, 400, 20, 60},   // multiple of 5, zero included
        {0, 10, false, false, 300, 400, 20, 60},  // multiple of 5 wins over >= 10
        {0, 11, false, false, 100, 300, 20, 60},  // 10 or more
        {2, 7, false, false, 60, 180, 20, 60},    // number 3 is a long replier
        {2, 10, false, false, 450, 600, 20, 60},
        {2, 12, false, false, 150, 450, 20, 60},
        {9, 0, false, false, 450, 600, 20, 60},   // number 10
        {2, 7, true, false, 10, 10, 5, 5},        // short wait
        {0, 7, false, true, 20, 60, 10, 30},      // double speed
        {0, 7, true, true, 5, 5, 2, 2},
    };
    for (const auto& c : cases) {
        engine::KeyValueStore::resetForTests();
        GameDataManager::resetForTests();
        startRoute("F");
        // Saved before conversation() is called, so that the fresh roster picks the count up.
        DataManager::getInstance()->saveData(engine::format("answered_M_%d", c.index), c.answered, true);
        MessageManager& m = conversation(c.index);
        if (c.doubled) m.doubleTime(false);
        // The starting values lie outside the ranges in the table, so the first draw replaces all
        // four.
        int waitMin = 10000, waitMax = -1, readMin = 10000, readMax = -1;
        for (int draw = 0; draw < 400; ++draw) {
            m.randWait(c.shortWait);
            const int read = m.randomReadWait();
            // randomWait holds the whole wait including the read part, which is taken off to check
            // the two ranges apart.
            const int wait = m.randomWait() - read;
            waitMin = std::min(waitMin, wait);
            waitMax = std::max(waitMax, wait);
            readMin = std::min(readMin, read);
            readMax = std::max(readMax, read);
        }
        const std::string name = engine::format("index %d answered %d short %d doubled %d", c.index, c.answered,
                                                c.shortWait, c.doubled);
        // Within the bounds, and reaching close to both of them.
        const int waitSlack = (c.waitHi - c.waitLo) / 10, readSlack = (c.readHi - c.readLo) / 10;
        // For 40..120 the slack is 8, so the smallest draw must fall in 40..48 and the largest in
        // 112..120. A fixed short wait has no slack and must match exactly.
        EXPECT_GE(waitMin, c.waitLo) << name;
        EXPECT_LE(waitMin, c.waitLo + waitSlack) << name;
        EXPECT_LE(waitMax, c.waitHi) << name;
        EXPECT_GE(waitMax, c.waitHi - waitSlack) << name;
        EXPECT_GE(readMin, c.readLo) << name;
        EXPECT_LE(readMin, c.readLo + readSlack) << name;
        EXPECT_LE(readMax, c.readHi) << name;
        EXPECT_GE(readMax, c.readHi - readSlack) << name;
        // Only the last draw remains in the store, and it must be the value held in memory, or a
        // restart would change the arrival time.
        EXPECT_EQ(saved(engine::format("randomWait_M_%d", c.index)), std::to_string(m.randomWait())) << name;
    }
}

// right is the value that answer() should return, and ended tells whether the answer finishes the
// conversation.
struct MotionCase {
    int start;
    int choice;
    int expected;
    bool right;
    bool ended;
    bool rewarded = false;  // the video's +30 before the answer
};

// Choice 0 adds 20, choice 1 takes 30 and choice 2 adds 10, with the result held within 0 to 100.
// So 95 goes to 100 instead of 115, and 20 goes to 0, which ends the conversation, while 31 goes
// to 1 and it continues.
TEST_F(ConversationProgression, AnswersMoveAffectionWithinZeroToHundred) {
    const MotionCase cases[] = {
        {50, 0, 70, true, false}, {50, 1, 20, false, false}, {50, 2, 60, true, false},
        {70, 1, 40, false, false}, {95, 0, 100, true, false}, {20, 1, 0, false, true},
        {31, 1, 1, false, false},
        // The reward lifts 90 to 120; the answer after it clamps.
        {90, 1, 90, false, false, true}, {90, 2, 100, true, false, true},
    };
    for (const auto& c : cases) {
        engine::KeyValueStore::resetForTests();
        GameDataManager::resetForTests();
        // The first play lies far enough back for index 2, with its 90 s delay, to have its
        // question ready after one tick.
        startRoute("F", kStart - 1000);
        DataManager::getInstance()->saveData("motion_M_2", c.start, true);
        tick();
        ASSERT_EQ(roster().getMessageStatus(2), MessageStatus::Ready);
        if (c.rewarded) roster().motionReward(2);
        const std::string name = engine::format("%d%s choice %d", c.start, c.rewarded ? " rewarded" : "", c.choice);
        EXPECT_EQ(answer(2, c.choice), c.right) << name;
        EXPECT_EQ(roster().getMotion(2), c.expected) << name;
        EXPECT_EQ(saved("motion_M_2"), std::to_string(c.expected)) << name;
        EXPECT_EQ(saved("answer_M_2_0"), std::to_string(c.choice)) << name;
        EXPECT_EQ(roster().isFinish(2), c.ended) << name;
    }
    EXPECT_TRUE(loggedContaining("1 : Wrong 1"));
}

// The best answers take affection from 50 to 70 and 90, and then to the limit of 100. All eleven
// entries are shown before the good ending, which saves giftSee as 3.
TEST_F(ConversationProgression, TheMessageListRunningOutEndsGoodWithEightyOrMore) {
    ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().isFinish(0); }));
    EXPECT_EQ(roster().getAnswered(0), 11);  // every entry was shown
    EXPECT_EQ(roster().getMotion(0), 100);
    EXPECT_EQ(saved("giftSee_M_0"), "3");
    EXPECT_EQ(roster().getLastMessage(0), "Ren-kun is yours forever!");
    EXPECT_EQ(roster().isNewRefresh(), RefreshLevel::TalkAndGift);
    // The ended conversation stays ended: nothing more arrives.
    runFor(3600);
    EXPECT_EQ(roster().getAnswered(0), 11);
}

// Eighty itself is enough. Three of the four slots are chosen by the player, so 50 plus three
// times 10 gives exactly 80, and the last entry, index 10, is still delivered.
TEST_F(ConversationProgression, RightAnswersReachingEightyPlayOutTheRemainingEntries) {
    ASSERT_TRUE(play(0, [](int) { return 2; }, [&] { return roster().isFinish(0); }));
    EXPECT_EQ(roster().getMotion(0), 80);
    EXPECT_EQ(roster().getAnswered(0), 11);
    EXPECT_NE(saved("QusetionTime_M_0_10"), "<none>");
}

// With no slot left, 60 can no longer rise to 80, so the conversation ends without delivering the
// remaining entries. giftSee stays at the 1 it has after unlocking.
TEST_F(ConversationProgression, AnswersRunningOutBelowEightyEndBadRightAfterTheLastSlot) {
    // Slots: 0 best (70), 1 automatic, 2 wrong (40), 3 best (60); entries 9 and 10 never come.
    ASSERT_TRUE(play(0, [](int slot) { return slot == 2 ? 1 : 0; }, [&] { return roster().isFinish(0); }));
    EXPECT_EQ(roster().getMotion(0), 60);
    EXPECT_EQ(roster().getAnswered(0), 9);
    EXPECT_EQ(saved("QusetionTime_M_0_9"), "<none>");
    EXPECT_EQ(saved("giftSee_M_0"), "1");
    EXPECT_EQ(roster().getLastMessage(0), "He stopped writing to you.");

    // A shorter answer list than questions: Kai has three questions and two slots.
    ASSERT_TRUE(play(1, [](int) { return 2; }, [&] { return roster().isFinish(1); }, 90000));
    EXPECT_EQ(roster().getMotion(1), 70);
    EXPECT_EQ(roster().getAnswered(1), 2);
    EXPECT_EQ(saved("QusetionTime_M_1_2"), "<none>");
}

// Affection goes from 50 to 20 and then to 0, held there instead of -10. That ends the
// conversation although answer slots are left.
TEST_F(ConversationProgression, AffectionReachingZeroEndsAtOnce) {
    ASSERT_TRUE(play(0, [](int) { return 1; }, [&] { return roster().isFinish(0); }));
    EXPECT_EQ(roster().getMotion(0), 0);
    EXPECT_EQ(roster().getAnswered(0), 6);  // the second wrong answer, slot 2, at entry 5
    runFor(3600);
    EXPECT_EQ(roster().getAnswered(0), 6);
}

TEST_F(ConversationProgression, AConversationPlayedToItsEndAsksNothingPastTheScript) {
    // Whether another entry, answer slot or mail line follows is a normal question at the
    // end of every conversation; it must not show as a lookup fault in the log.
    const struct {
        const char* ending;
        int (*choose)(int slot);
    } cases[] = {
        {"the entries run out", [](int) { return 0; }},
        {"the answers run out", [](int slot) { return slot == 2 ? 1 : 0; }},
        {"affection reaches zero", [](int) { return 1; }},
    };
    // Part of the line that LocaleManager logs for a failed lookup, as the last checks of this
    // test show in full.
    const char* kOutOfRange = "has no index";
    for (const auto& c : cases) {
        clearLog();
        ASSERT_TRUE(play(0, c.choose, [&] { return roster().isFinish(0); })) << c.ending;
        // What the screens and the notices ask of an ended conversation.
        EXPECT_FALSE(roster().getLastMessage(0).empty()) << c.ending;
        // These questions must find their answers within the script even though the answered count
        // may already stand one past the last entry.
        EXPECT_FALSE(roster().getNoti(0).empty()) << c.ending;
        EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::NoReady) << c.ending;
        EXPECT_EQ(roster().getMailFdNum(0, 0), 2) << c.ending;
        EXPECT_EQ(roster().getMailSize(0, 0), 3) << c.ending;
        runFor(600);
        // A restart sets the ended conversation up again.
        restart();
        EXPECT_TRUE(roster().isFinish(0)) << c.ending;
        EXPECT_FALSE(loggedContaining(kOutOfRange)) << c.ending;
        // Restarts index 0, so the next ending is played from the first entry.
        roster().switchOrRetry(1);
    }
    // A lookup that really is past the end still says so.
    clearLog();
    // The eleven entries have the indexes 0 to 10, so 11 is the first one outside. The result is
    // the text M_Q, not an empty string.
    EXPECT_EQ(roster().getQ(0, 11, false), "M_Q");
    EXPECT_TRUE(logged("LocaleManager: getStringFromArray error, the value size [11] has no index [11]."));
    clearLog();
    EXPECT_EQ(roster().getMail(0, 3, 0), "M_M");
    EXPECT_TRUE(logged("LocaleManager: getStringFromArray error, the value size [3] has no index [3]."));
}

// Ending is decided while the conversation is set up, without a tick or an answer.
TEST_F(ConversationProgression, SetUpEndsAConversationWithoutAnswersOrWithoutEntries) {
    useDocument("story_fixture_no_answers.json");
    EXPECT_TRUE(roster().isFinish(0));
    EXPECT_TRUE(roster().isFinish(1));
    EXPECT_EQ(roster().getLastMessage(0), "He stopped writing to you.");

    // An ended conversation is ended again by the set-up after a restart.
    useDocument("story_fixture.json");
    // No saved key says that the conversation has ended. The set-up works it out from the count
    // and the affection, and 85 is at least 80, so it is the good ending.
    DataManager::getInstance()->saveData("answered_M_5", 2, true);
    DataManager::getInstance()->saveData("motion_M_5", 85, true);
    EXPECT_TRUE(roster().isFinish(5));
    EXPECT_FALSE(roster().isFinish(4));
    EXPECT_EQ(saved("giftSee_M_5"), "3");
}

// The saved keys describe an entry that has arrived but has not ended. Kinds that end by
// themselves are finished at set-up, which raises the count by one; kinds that wait for the player
// or the timer are left as they are.
TEST_F(ConversationProgression, AnEntryCutOffBetweenItsArrivalAndItsEndIsEndedAtSetUp) {
    // Entries of Ren: 1 automatic answer, 2 message without answer, 3 monologue, 4 mail.
    const struct {
        int answered;
        int expectedAnswered;
        MessageStatus status;
        int wait;  // -1: a normal wait
    } cases[] = {
        {2, 3, MessageStatus::NoReady, 15},
        {3, 4, MessageStatus::NoReady, -1},
        {1, 1, MessageStatus::AutoAnswer, 0},  // waiting entries stay waiting
        {4, 4, MessageStatus::Mail, 0},
    };
    for (const auto& c : cases) {
        engine::KeyValueStore::resetForTests();
        GameDataManager::resetForTests();
        startRoute("F", kStart - 1000);
        DataManager& d = *DataManager::getInstance();
        d.saveData("answered_M_0", c.answered, true);
        d.saveData("motion_M_0", 70, true);
        d.saveData("IsAnswered_M_0", false, true);
        d.saveData("messageReady_M_0", true, true);
        d.saveData("lastAnswerTime_M_0", std::to_string(kStart - 10), true);
        // With 0 saved, a wait found afterwards must have been drawn by the set-up.
        d.saveData("randomWait_M_0", 0, true);
        const std::string name = "answered " + std::to_string(c.answered);
        EXPECT_EQ(roster().getAnswered(0), c.expectedAnswered) << name;
        EXPECT_EQ(roster().getMessageStatus(0), c.status) << name;
        EXPECT_FALSE(roster().isFinish(0)) << name;
        // An entry left waiting keeps its old time, which shows that the set-up did not end it.
        // Its wait is not checked.
        if (c.expectedAnswered == c.answered) {
            EXPECT_EQ(saved("lastAnswerTime_M_0"), std::to_string(kStart - 10)) << name;
            continue;
        }
        EXPECT_EQ(saved("answered_M_0"), std::to_string(c.expectedAnswered)) << name;
        EXPECT_EQ(saved("IsAnswered_M_0"), "1") << name;
        EXPECT_EQ(saved("messageReady_M_0"), "0") << name;
        // The end counts from the set-up at kStart, not from the saved time 10 s earlier.
        EXPECT_EQ(savedEpoch("lastAnswerTime_M_0"), kStart) << name;
        // 15 is the short wait with its read part; 60 is the least a normal wait can be, 40 plus
        // 20.
        if (c.wait >= 0) EXPECT_EQ(roster().getWaitTime(0), c.wait) << name;
        else EXPECT_GE(roster().getWaitTime(0), 60) << name;
    }
}

// For a mail, readed returns whether it had been opened before this call, so the opening call
// itself still gives 0. Only that first opening ends the entry; a second one must not raise the
// count again.
TEST_F(ConversationProgression, OpeningAMailEndsTheMailEntryOnce) {
    ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getMessageStatus(0) == MessageStatus::Mail; }));
    const int answered = roster().getAnswered(0);
    EXPECT_EQ(roster().readed(0, false, true, 0), 0);  // looking does not open it
    EXPECT_EQ(roster().getAnswered(0), answered);
    EXPECT_EQ(roster().readed(0, true, true, 0), 0);
    EXPECT_EQ(roster().getAnswered(0), answered + 1);
    EXPECT_EQ(saved("Mail_Readed_M_0_0"), "1");
    EXPECT_EQ(roster().readed(0, true, true, 0), 1);
    EXPECT_EQ(roster().getAnswered(0), answered + 1);
}

// For a chat, readed returns the number of unread entries before the call and clears it only when
// the second argument is true. Three entries have arrived here, so both looks and the opening give
// 3, and the next opening gives 0.
TEST_F(ConversationProgression, OpeningTheChatClearsTheUnreadCount) {
    ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getAnswered(0) == 3; }));
    EXPECT_EQ(roster().readed(0, false, false, 0), 3);
    EXPECT_EQ(roster().readed(0, false, false, 0), 3);
    // Polled first, so the level found below was raised by opening the chat.
    roster().isNewRefresh();
    EXPECT_EQ(roster().readed(0, true, false, 0), 3);
    EXPECT_EQ(saved("Readed_M_0"), "0");
    EXPECT_EQ(conversation(0).refreshLevel(), RefreshLevel::Talk);
    EXPECT_EQ(roster().readed(0, true, false, 0), 0);
}

// After a retry, entries are stamped with the time of delivery, not with the time they were due.
// The first play would otherwise date the replayed first question before the old run.
TEST_F(ConversationProgression, RetryReplaysFromTheFirstEntryStampedWithTheCurrentTime) {
    ASSERT_TRUE(play(0, [](int) { return 1; }, [&] { return roster().isFinish(0); }));
    ASSERT_TRUE(play(2, [](int) { return 0; }, [&] { return roster().getAnswered(2) == 2; }));
    const int answeredOfOther = roster().getAnswered(2);
    // Moves the clock away from the old run, so its stamps cannot pass for new ones.
    runFor(100);

    roster().switchOrRetry(1);
    EXPECT_FALSE(roster().isFinish(0));
    EXPECT_EQ(roster().getMotion(0), 50);
    EXPECT_EQ(roster().getAnswered(0), 0);
    EXPECT_EQ(saved("Mail_Readed_M_0_0"), "0");
    EXPECT_EQ(saved("Readed_M_0"), "0");
    EXPECT_EQ(roster().getAnswered(2), answeredOfOther);
    EXPECT_EQ(saved("answer_M_0_0"), "1");  // kept until the replay overwrites it

    tick();
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::Ready);
    EXPECT_EQ(roster().getQ(0, 0, true), stamp(Clock::now()));
    answer(0, 0);
    EXPECT_EQ(saved("answer_M_0_0"), "0");

    // Delivered long after its wait, the next entry is still stamped with the delivery time.
    Clock::advance(5000);
    tick();
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::AutoAnswer);
    EXPECT_EQ(roster().getQ(0, 1, true), stamp(Clock::now()));
}

// Brings the cast into many different states by four hours of play, then compares a new roster
// with the old one. The fixed seed keeps the run repeatable.
TEST_F(ConversationProgression, ANewRosterOnTheSameSavedDataContinuesExactly) {
    engine::Random::seed(7);
    for (int step = 0; step < 4 * 3600; ++step) {
        runFor(1);
        for (int i = 0; i < CAST_SIZE; ++i) {
            // Only questions and mails need the player; automatic answers and entries that end by
            // themselves are handled by the ticks.
            if (roster().getMessageStatus(i) == MessageStatus::Ready) answer(i, engine::Random::intInRange(0, 2));
            if (roster().getMessageStatus(i) == MessageStatus::Mail) roster().readed(i, true, true, currentMailNumber(i));
        }
    }
    struct Snapshot {
        int answered, motion, wait;
        bool ended, unlocked;
        MessageStatus status;
        std::string newest, preview;
    };
    Snapshot before[CAST_SIZE];
    for (int i = 0; i < CAST_SIZE; ++i)
        before[i] = {roster().getAnswered(i), roster().getMotion(i), roster().getWaitTime(i), roster().isFinish(i),
                     roster().isUnlock(i), roster().getMessageStatus(i), roster().getNewestTime(i),
                     roster().getLastMessage(i)};

    // Everything compared below must now come from the saved data, including the waits, which
    // would differ if they were drawn again.
    restart();
    for (int i = 0; i < CAST_SIZE; ++i) {
        const std::string name = "character " + std::to_string(i);
        EXPECT_EQ(roster().getAnswered(i), before[i].answered) << name;
        EXPECT_EQ(roster().getMotion(i), before[i].motion) << name;
        EXPECT_EQ(roster().getWaitTime(i), before[i].wait) << name;
        EXPECT_EQ(roster().isFinish(i), before[i].ended) << name;
        EXPECT_EQ(roster().isUnlock(i), before[i].unlocked) << name;
        EXPECT_EQ(roster().getMessageStatus(i), before[i].status) << name;
        EXPECT_EQ(roster().getNewestTime(i), before[i].newest) << name;
        EXPECT_EQ(roster().getLastMessage(i), before[i].preview) << name;
    }
    // Every waiting conversation gets its next entry at the time set before the restart.
    Clock::advance(3 * 86400);
    tick();
    for (int i = 0; i < CAST_SIZE; ++i) {
        // An ended or still locked conversation is left out, and so is one whose entry was already
        // waiting, since no new entry arrives there.
        if (before[i].ended || !before[i].unlocked || before[i].status != MessageStatus::NoReady) continue;
        // A newest time of 0 means that nothing had arrived yet, so the unlock delay decides.
        // Otherwise a newest time of kStart + 100 with a wait of 90 gives kStart + 190, however
        // late the delivery.
        const int64_t due = before[i].newest == "0" ? kStart + INIT_TIME[i] : std::stoll(before[i].newest) + before[i].wait;
        EXPECT_EQ(roster().getQ(i, before[i].answered, true), stamp(due)) << "character " << i;
    }
}

}  // namespace
}  // namespace storytest
