#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Game.h"
#include "GameEngine/LocalizedString.h"
#include "GameSession.h"
#include "Main/LayerManager.h"
#include "Main/ListScroll.h"
#include "Main/MainLayer.h"
#include "Main/TalkListPane.h"
#include "Main/TalkSlots.h"
#include "MainScreenTest.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using Slot = TalkSlots::Slot;
using vntest::MainScreenTest;

std::array<bool, CAST_SIZE> firstUnlocked(int n) {
    std::array<bool, CAST_SIZE> unlocked{};
    for (int i = 0; i < n; ++i) unlocked[i] = true;
    return unlocked;
}

struct LayoutCase {
    const char* what;
    int count;
    bool video;
    std::array<int64_t, CAST_SIZE> times;
    std::array<bool, CAST_SIZE> unlocked;
    std::vector<Slot> expected;
};

TEST(TalkSlotsTest, ReservedSlotsAndNewestFirstOrder) {
    const std::array<int64_t, CAST_SIZE> none{};
    const LayoutCase cases[] = {
        {"one character", 1, false, none, firstUnlocked(1), {{0, 0}, {1, -1}}},
        // Order 1, 2, 0, 3 (the tie keeps index order) at positions 0, 2, 3, 4.
        {"four with a tie", 4, false, {50, 70, 70, 10}, firstUnlocked(4), {{3, 0}, {1, -1}, {0, 1}, {2, 2}, {4, 3}, {5, -1}}},
        {"video box on top", 1, true, none, firstUnlocked(1), {{2, 0}, {1, -1}}},
        // A locked character takes a place in the order but no row: 5 is newest but locked.
        {"locked newest", 2, false, {10, 0, 0, 0, 0, 99}, firstUnlocked(2), {{2, 0}, {1, -1}, {3, 1}}},
        // The count says three, only two are unlocked: the search stops at the last character.
        {"count above the unlocked", 3, false, none, firstUnlocked(2), {{0, 0}, {1, -1}, {2, 1}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TalkSlots::layout(c.count, c.video, c.times, c.unlocked), c.expected);
    }
}

TEST(TalkSlotsTest, ThirteenCharactersFillEighteenSlotsOrNineteenWithTheBox) {
    const std::array<int64_t, CAST_SIZE> none{};
    EXPECT_EQ(TalkSlots::reservedCount(13), 5);
    EXPECT_EQ(TalkSlots::slotCount(13, false) * 118, 2124);
    EXPECT_EQ(TalkSlots::slotCount(13, true) * 118, 2242);
    std::vector<int> reserved, taken;
    for (const Slot& slot : TalkSlots::layout(13, true, none, firstUnlocked(13)))
        (slot.character < 0 ? reserved : taken).push_back(slot.position);
    EXPECT_EQ(reserved, (std::vector<int>{1, 5, 9, 13, 17}));
    EXPECT_EQ(taken, (std::vector<int>{2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15, 16, 18}));
}

class TalkListTest : public MainScreenTest {};

TEST_F(TalkListTest, AllThirteenRowsSitInTheirSlotsWithTheirTextsAndTheBadgeSumsTheUnread) {
    ASSERT_NE(startMainScreen(100000), nullptr);
    tapNamed("tab1");
    GameDataManager* roster = GameDataManager::getInstance();
    ASSERT_EQ(roster->unlockedCount(), 13);
    auto* view = static_cast<engine::ScrollView*>(named("talkScroll"));
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->contentSize().height, 960 - 85 - 185);
    EXPECT_FLOAT_EQ(view->innerContainerSize().height, 2124);

    std::array<int64_t, CAST_SIZE> times{};
    for (int i = 0; i < CAST_SIZE; ++i) times[i] = std::strtoll(roster->getNewestTime(i).c_str(), nullptr, 10);
    const std::array<int, CAST_SIZE> rank = TalkSlots::ranks(times);
    int unread = 0;
    for (int i = 0; i < CAST_SIZE; ++i) {
        SCOPED_TRACE(i);
        int position = rank[i];
        for (int a = 0; a < 5; ++a)
            if (position >= 4 * a + 1) ++position;
        engine::Node* row = named(engine::format("talkRow%d", position));
        ASSERT_NE(row, nullptr);
        EXPECT_FLOAT_EQ(row->parent()->position().y, 2124 - 118 * (position + 0.5f));
        engine::Node* preview = named(engine::format("talkPreview%d", i));
        ASSERT_NE(preview, nullptr);
        EXPECT_LE(static_cast<engine::Label*>(preview)->lineCount(), 2);
        EXPECT_NE(et::findByText(roster->getName(i, true), view), nullptr);
        if (engine::Node* count = named(engine::format("talkUnread%d", i))) unread += std::atoi(et::textOf(count).c_str());
    }
    ASSERT_GT(unread, 0);  // a day of story leaves messages unread
    EXPECT_EQ(et::textOf(named("talkBadgeCount")), std::to_string(unread));
    EXPECT_TRUE(named("talkBadgeMark")->isVisible());
    // Reserved slots are bare rows: no texts in their rows' height band.
    for (int position : {1, 5, 9, 13, 17}) {
        const float y = 2124 - 118 * (position + 0.5f);
        for (engine::Node* text : et::allTextNodes(view))
            EXPECT_GT(std::abs(text->position().y - y), 45.0f) << "slot " << position << ": " << et::textOf(text);
    }
}

TEST_F(TalkListTest, ATapOpensThatCharactersChatOnce) {
    ASSERT_NE(startMainScreen(100), nullptr);  // characters 0 and 2
    tapNamed("tab1");
    MainLayer* main = layer;
    ASSERT_NE(main->talkPane(), nullptr);
    main->talkBtnCallback(2);
    EXPECT_EQ(LayerManager::getInstance()->currentCharacter(), 2);
    et::runFor(0.3f);
    ASSERT_TRUE(LayerManager::getInstance()->isTalkLayer());
    main->talkBtnCallback(0);  // the chat is showing: the tap does nothing
    EXPECT_EQ(LayerManager::getInstance()->currentCharacter(), 2);
}

TEST_F(TalkListTest, AnEmptyListShowsThePaneBackgroundAndTheFirstMessageArrives) {
    ASSERT_NE(startMainScreen(0), nullptr);  // first play this second: nobody yet
    tapNamed("tab1");
    engine::Node* pane = named("talkPane", true);
    ASSERT_NE(pane, nullptr);
    EXPECT_NE(et::findByImage("home/home_friend_off.png", pane, true), nullptr);
    EXPECT_EQ(named("talkScroll"), nullptr);
    EXPECT_EQ(et::textOf(named("friendCount")), LocalizedString("FRIEND_TAG") + "(000)");

    // The first character's conversation opens after the first second.
    engine::Clock::advance(2);
    et::runFor(1.0f);
    EXPECT_EQ(GameDataManager::getInstance()->unlockedCount(), 1);
    EXPECT_NE(named("talkRow0", true), nullptr);
    EXPECT_EQ(et::textOf(named("friendCount")), LocalizedString("FRIEND_TAG") + "(001)");
}

}  // namespace

namespace {

class TalkListRebuildTest : public vntest::MainScreenTest {
protected:
    static engine::ScrollView* talkView() { return static_cast<engine::ScrollView*>(named("talkScroll")); }
    static float offsetFromTop() {
        engine::ScrollView* view = talkView();
        return view->innerContainerPosition().y - (view->contentSize().height - view->innerContainerSize().height);
    }
    // The character whose preview sits in the row at slot `position`.
    static int characterInRow(int position) {
        const float y = named(engine::format("talkRow%d", position))->parent()->position().y;
        for (int i = 0; i < CAST_SIZE; ++i) {
            engine::Node* preview = named(engine::format("talkPreview%d", i));
            if (preview && std::abs(preview->position().y - y) < 59) return i;
        }
        return -1;
    }
};

// The video box arriving rebuilds the list from the tick, as a new message does.
TEST_F(TalkListRebuildTest, ATickRebuildKeepsTheScrollPositionAndWaitsForTheFingerOnARow) {
    ASSERT_NE(startMainScreen(100000), nullptr);
    tapNamed("tab1");
    engine::ScrollView* view = talkView();
    view->setInnerContainerPosition({0, view->innerContainerPosition().y + 300});
    ASSERT_FLOAT_EQ(offsetFromTop(), 300);
    const int character = characterInRow(4);
    ASSERT_GE(character, 0);

    // A finger is down on slot 4 when the box becomes due: the list waits for it.
    const engine::Vec2 finger = et::centreOf(named("talkRow4"));
    ASSERT_TRUE(et::touchDown(finger));
    host.videoReady = true;
    et::runFrames(2);
    ASSERT_TRUE(session->isVideoOffered());
    EXPECT_EQ(named("videoBox"), nullptr);
    et::touchUp(finger);
    // The tap opens the row that was under the finger when it went down.
    EXPECT_EQ(LayerManager::getInstance()->currentCharacter(), character);

    // The order holds still a moment after the touch, then the waiting rebuild comes.
    runFor(ListScroll::kHoldSeconds - 0.3f);
    EXPECT_EQ(named("videoBox"), nullptr);
    EXPECT_EQ(talkView(), view);
    runFor(0.5f);
    EXPECT_NE(named("videoBox"), nullptr);
    EXPECT_NE(talkView(), view);
    EXPECT_FLOAT_EQ(offsetFromTop(), 300);
}

// A mouse resting over the list keeps its order, however long; once it leaves the list the
// rebuild waits out the hold after its last movement and then comes.
TEST_F(TalkListRebuildTest, AMouseOverTheListHoldsItsOrderUntilItLeaves) {
    ASSERT_NE(startMainScreen(100000), nullptr);
    tapNamed("tab1");
    runFor(ListScroll::kHoldSeconds + 0.1f);  // the tab's tap is not on the list
    engine::ScrollView* view = talkView();
    engine::Director::instance().pointerMoved(et::centreOf(named("talkRow2")));
    host.videoReady = true;
    runFor(5.0f);
    ASSERT_TRUE(session->isVideoOffered());
    EXPECT_EQ(named("videoBox"), nullptr);
    EXPECT_EQ(talkView(), view);

    engine::Director::instance().pointerLeft();
    runFor(0.1f);
    EXPECT_NE(named("videoBox"), nullptr) << "the last movement was long ago";

    // Moving over the footer (off the list) does not hold a later rebuild.
    engine::Director::instance().pointerMoved(et::centreOf(named("tab0")));
    view = talkView();
    layer->onStoryChanged(RefreshLevel::Talk);
    EXPECT_NE(talkView(), view);
}

}  // namespace

namespace {

class RefreshLevelTest : public vntest::MainScreenTest {};

// With everyone met long ago, an answer or the message after it changes a conversation
// and nothing else: the talk list is rebuilt, the friend list and the album are not.
TEST_F(RefreshLevelTest, ANewMessageRebuildsTheTalkListOnly) {
    ASSERT_NE(startMainScreen(100000), nullptr);
    GameDataManager* roster = GameDataManager::getInstance();
    int answered = 0;
    for (int i = 0; i < CAST_SIZE; ++i)
        for (int place = 0; place < 3; ++place)
            if (roster->conversation(i).choiceAt(place) == 0) {
                answered += roster->checkAnswer(i, place) ? 1 : 0;
                break;
            }
    ASSERT_GT(answered, 0);
    et::runFrames(1);
    const TalkListPane* talk = layer->talkPane();
    const engine::Node* friends = named("friendPane");
    const engine::Node* gifts = named("giftPane");
    for (int step = 0; step < 720 && layer->talkPane() == talk; ++step) {
        engine::Clock::advance(10);
        et::runFrames(1);
    }
    ASSERT_NE(layer->talkPane(), talk) << "nothing changed in two hours";
    EXPECT_EQ(named("friendPane"), friends);
    EXPECT_EQ(named("giftPane"), gifts);
}

}  // namespace

