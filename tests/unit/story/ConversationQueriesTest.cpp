/*
 * Checks what the roster answers about a conversation: entry texts, choices, mails, status,
 * preview and notification lines. Most tests start route F with the player name Mia, then let time
 * pass, answer or play on to a wanted entry and compare the returned string with the fixture's
 * text. The expected values depend on the position reached, so the statements within a test cannot
 * be reordered. The test of endings does not play at all: it writes the progress into the save
 * data and rebuilds the game state for each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameEngine/DataManager.h"
#include "StoryTestSupport.h"
#include "engine/KeyValueStore.h"
#include "engine/StringUtils.h"

namespace storytest {
namespace {

class ConversationQueries : public StoryTest {
protected:
    void SetUp() override {
        // The base set-up installs the fixture and resets the game data, so it has to run before
        // the route and the name are saved.
        StoryTest::SetUp();
        startRoute("F");
        setName("Mia");
    }
    static void setName(const std::string& name) { DataManager::getInstance()->saveData("myname", name, true); }
    // Answers with choice 0 and reads mails on the way. The stop test is an equality, so the
    // target must lie at or ahead of the present count; otherwise play would run to its limit.
    bool playTo(int i, int answered) {
        return play(i, [](int) { return 0; }, [&] { return roster().getAnswered(i) == answered; });
    }
};

TEST_F(ConversationQueries, MonologuesCarryThePlayersName) {
    struct {
        const char* name;
        int monologue;
        const char* expected;
    } cases[] = {{"Mia", 0, "Mia and Mia"}, {"Ann", 1, "Ann!"}, {"ANA", 0, "ANA and ANA"}, {"", 2, "Did  like it?"}};
    for (const auto& c : cases) {
        // The name changes between queries with no reset, so the text must take it at query time.
        // An empty name leaves both surrounding blanks, hence the double space in the last case.
        setName(c.name);
        EXPECT_EQ(roster().getLogu(0, c.monologue), c.expected) << c.name;
    }
}

TEST_F(ConversationQueries, EntriesAnswersChoicesAndMails) {
    EXPECT_EQ(roster().getQ(0, 4, false), "mail|2|not shown");
    EXPECT_EQ(roster().getQ(0, 11, false), "M_Q");  // past the end: the member name
    // With nothing answered yet, the current entry that -1 asks for is entry 0.
    EXPECT_EQ(roster().getQ(0, -1, false), roster().getQ(0, 0, false));
    EXPECT_EQ(roster().getA(0, 0, false), "I love it.");  // unanswered slot: choice 0
    // The last argument asks for the time instead of the text. No time has passed and nothing has
    // arrived, so both calls give the same fixed stamp.
    EXPECT_EQ(roster().getQ(0, 0, true), "200010011200");
    EXPECT_EQ(roster().getA(0, 0, true), "200010011200");
    for (int place = 0; place < 3; ++place) {
        const std::string texts[] = {"I love it.", "I hate coffee.", "Sometimes."};
        // The choices are shuffled over the three places, so the expected text is looked up
        // through choiceAt and not by place.
        EXPECT_EQ(roster().getChoice(0, place), texts[conversation(0).choiceAt(place)]);
    }
    EXPECT_EQ(roster().getMailSize(0, 0), 3);
    EXPECT_EQ(roster().getMailSize(0, 1), 1);
    EXPECT_EQ(roster().getMailSize(0, 2), 0);
    // The middle argument is the part and the last one the mail: part 2 is the last of the three
    // that getMailSize counts for mail 0.
    EXPECT_EQ(roster().getMail(0, 2, 0), "|Thank you for the photo!");

    runFor(2);
    answer(0, 1);
    EXPECT_EQ(roster().getA(0, 0, false), "I hate coffee.");
    EXPECT_EQ(roster().getA(0, -1, false), "Good morning!");  // the current slot, not yet answered
}

TEST_F(ConversationQueries, MailSenderNumbersCountOnlyArrivedMails) {
    // play asks the stop condition before it reads a mail, so it halts with the first mail arrived
    // and unread. The second has not come yet and gives 0.
    ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getMessageStatus(0) == MessageStatus::Mail; }));
    EXPECT_EQ(roster().getMailFdNum(0, 0), 2);
    EXPECT_EQ(roster().getMailFdNum(0, 1), 0);
    // The count reaches 7 before the next entry is there, so messageReady is needed as well to be
    // sure that the second mail has arrived.
    ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getAnswered(0) == 7 && conversation(0).messageReady(); }));
    EXPECT_EQ(roster().getMailFdNum(0, 1), 1);
}

TEST_F(ConversationQueries, StatusAndPreviewFollowTheConversation) {
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::NoReady);
    runFor(2);
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::Ready);
    EXPECT_EQ(roster().getLastMessage(0), "Hi, I'm Ren. Do you like coffee?");
    answer(0, 0);
    EXPECT_EQ(roster().getLastMessage(0), "I love it.");  // the player's answer

    ASSERT_TRUE(runUntil([&] { return conversation(0).messageReady(); }));
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::AutoAnswer);
    EXPECT_EQ(roster().getLastMessage(0), "Good morning");
    ASSERT_TRUE(runUntil([&] { return roster().getAnswered(0) == 3; }));
    EXPECT_EQ(roster().getLastMessage(0), "Busy day today.");  // a message without answer shows itself

    // When nothing waits, the preview shows the entry before the count: at 4 that is entry 3, the
    // monologue. Once entry 4, the mail, is there, it takes over.
    ASSERT_TRUE(playTo(0, 4));
    EXPECT_EQ(roster().getLastMessage(0), "(Mia and Mia");
    ASSERT_TRUE(runUntil([&] { return conversation(0).messageReady(); }));
    EXPECT_EQ(roster().getMessageStatus(0), MessageStatus::Mail);
    EXPECT_EQ(roster().getLastMessage(0), "Sora Aoki sent you a mail.");
}

TEST_F(ConversationQueries, NotificationTextNamesTheComingEntry) {
    EXPECT_EQ(roster().getNoti(0), "Ren : Hi, I'm Ren. Do you like coffee?");
    runFor(2);
    EXPECT_EQ(roster().getNoti(0), "Ren : ");  // nothing is coming while an entry waits
    answer(0, 0);
    EXPECT_EQ(roster().getNoti(0), "Ren : Good morning");
    ASSERT_TRUE(runUntil([&] { return roster().getAnswered(0) == 3; }));
    // The notification looks ahead: at count 3 it already shows entry 3, which the preview shows
    // only at count 4. Monologue and mail lines carry no sender name in front.
    EXPECT_EQ(roster().getNoti(0), "(Mia and Mia");
    ASSERT_TRUE(playTo(0, 4));
    EXPECT_EQ(roster().getNoti(0), "Sora Aoki sent you a mail.");
    ASSERT_TRUE(playTo(0, 6));
    EXPECT_EQ(roster().getNoti(0), "(Mia!");  // monologue 1: one monologue came before
}

TEST_F(ConversationQueries, OneLineTextsAreCutAtNinetySixBytes) {
    // 96 one-byte letters, a character of three bytes and one more letter: 100 bytes, with the
    // limit right before the long character.
    const std::string longText = std::string(96, 'x') + "\xE3\x81\x82" + "y";
    ASSERT_TRUE(runUntil([&] { return conversation(3).messageReady(); }, 20000));
    EXPECT_EQ(roster().getLastMessage(3), "Hello...");  // the line break ends the preview
    EXPECT_EQ(roster().getNoti(3), "Sho : ");
    answer(3, 0);
    // The name prefix counts towards the limit: 6 bytes of "Sho : " and 90 letters make 96, then
    // the dots are added.
    EXPECT_EQ(roster().getNoti(3), "Sho : " + std::string(90, 'x') + "...");
    ASSERT_TRUE(runUntil([&] { return roster().getAnswered(3) == 2; }));
    EXPECT_EQ(roster().getQ(3, 1, false), "noAnswer|" + longText);
    EXPECT_EQ(roster().getLastMessage(3), std::string(96, 'x') + "...");
}

TEST_F(ConversationQueries, EndedConversationsShowTheEndingText) {
    struct {
        int index;
        int motion;
        const char* expected;
    } cases[] = {
        {5, 85, "Taku-kun fell in love with you!"},  // number 6 on cast M: variant 0
        {4, 80, "Jun-kun became your partner!"},     // number 5: variant 1
        {12, 100, "Eiji-kun is yours forever!"},     // number 13: variant 2
        {5, 60, "He stopped writing to you."},
    };
    for (const auto& c : cases) {
        // The store is emptied first and the game state dropped after it, so the roster reads only
        // the keys written below. This also wipes the route, which is why startRoute is called
        // again.
        engine::KeyValueStore::resetForTests();
        GameDataManager::resetForTests();
        startRoute("F");
        // A player on route F talks to cast M, so the progress keys carry the letter of the cast
        // and not of the player.
        DataManager::getInstance()->saveData(engine::format("answered_M_%d", c.index), 2, true);
        DataManager::getInstance()->saveData(engine::format("motion_M_%d", c.index), c.motion, true);
        ASSERT_TRUE(roster().isFinish(c.index));
        EXPECT_EQ(roster().getLastMessage(c.index), c.expected) << c.index << " " << c.motion;
        EXPECT_EQ(roster().getNoti(c.index), c.expected) << c.index << " " << c.motion;
    }

    engine::KeyValueStore::resetForTests();
    GameDataManager::resetForTests();
    startRoute("M");
    DataManager::getInstance()->saveData("answered_F_0", 3, true);
    DataManager::getInstance()->saveData("motion_F_0", 90, true);
    EXPECT_EQ(roster().getLastMessage(0), "Aya-chan became your partner!");  // number 1 on cast F: variant 1
    EXPECT_EQ(roster().getLastMessage(3), "She stopped writing to you.");   // no answers: ended at set-up
}

}  // namespace
}  // namespace storytest
