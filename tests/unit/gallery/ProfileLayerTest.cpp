/*
 * Opens the profile card through the layer manager over a running main scene and checks both of
 * its forms, the player's and a character's. Most tests store values first, start the game so that
 * it reads them, show the card and then read its rows by node name. Questions go to the recording
 * host, whose answer is fired by hand and takes effect only after some running time. The store
 * outlives a singleton reset, so cases that share a test must overwrite or restore what they
 * saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "GalleryTest.h"
#include "Game.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "Gallery/ProfileLayer.h"
#include "Gallery/ShareTapGuard.h"
#include "Main/LayerManager.h"
#include "Main/MainScene.h"
#include "ScreenDialogs.h"
#include "Story/GameDataManager.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/StringUtils.h"
#include "engine/Key.h"
#include "engine/testing/EngineTesting.h"

namespace {

namespace et = engine::testing;

DataManager& data() { return *DataManager::getInstance(); }

std::string value(int row) { return et::textOf(et::findByName(engine::format("profileValue%d", row))); }
std::string caption(int row) { return et::textOf(et::findByName(engine::format("profileCaption%d", row))); }
std::string localized(const char* member, int k) { return LocaleManager::getInstance()->getString(member, {k}, ""); }

class ProfileLayerTest : public vntest::GalleryTest {
protected:
    // The card belongs to the layer manager and hangs on the main scene, so it is closed before
    // the base class takes that down. Many tests have closed it already; closing twice must stay
    // harmless.
    void TearDown() override {
        card().closeProfile();
        GalleryTest::TearDown();
    }
    // The overlay manager's card, over the running main scene.
    static ProfileLayer& card() { return *LayerManager::getInstance()->profileLayer(); }
    // The index i matters only for a character's card. The null check has to come first, because
    // card() dereferences the same pointer.
    void show(bool player, int i = 0) {
        ASSERT_NE(LayerManager::getInstance()->profileLayer(), nullptr);
        LayerManager::getInstance()->showProfileLayer(player, i);
        et::runFrames(1);
        ASSERT_TRUE(card().isShowing());
    }
    // What a place does depends on the card. Place 0 asks about switching on the player's card but
    // opens the full picture on a character's; place 1 shares, and place 2 asks about a restart.
    static bool tapBarButton(int place) {
        return et::tapNode(et::findByName(engine::format("profileButton%d", place)));
    }
    // A yes to the card's question: the main layer carries it out half a second later by
    // its recorded subject (switchOrRetry through the card, which then closes).
    void answerYes() {
        ASSERT_EQ(ScreenDialogs::asked().kind, DialogSubject::Kind::ProfileQuestion);
        host.fireDialogYes();
        runFor(0.6f);
    }
    // The cast letter is the opposite of the player's gender: a player stored as "F" talks to cast
    // "M". Tests that start with "F" therefore write the "M" entries.
    static void setAnswered(const char* cast, int i, int answered) {
        data().saveData(engine::format("answered_%s_%d", cast, i), answered, true);
    }
    static int answered(int i) { return GameDataManager::getInstance()->getAnswered(i); }

};

TEST_F(ProfileLayerTest, PlayerCardCountsBothRoutesAndShowsThePlayTime) {
    // The totals are for 13 characters on two routes: 26 to reach and two pictures for each, 52. A
    // reached character counts for one picture and a good ending for one more, so 7 reached with 2
    // good endings give 9. The play time is not the sum of the routes: 30 h and 20 h show 30:00.
    struct Case {
        const char* what;
        long long playedSeconds;     // on this route ("F")
        long long otherRouteSeconds; // 0: the other route was never played
        int goodEndingsF, goodEndingsM;
        const char* reached;
        const char* collected;
        const char* playTime;
    };
    const long long h = 3600;
    const Case cases[] = {
        // 7 characters are due within 12000 s; two good endings on this route.
        {"seven reached, two good endings", 12000, 0, 0, 2, "07/26", "09/52", "03:20"},
        {"a hundred hours and five minutes", 100 * h + 5 * 60, 0, 0, 0, "13/26", "13/52", "100:05"},
        {"everything on both routes", 30 * h, 20 * h, 13, 13, "26/26", "52/52", "30:00"},
        // The clock was set back behind the first play.
        {"first play in the future", -600, 0, 0, 0, "00/26", "00/52", "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long now = engine::Clock::now();
        startPlaying("F", "Alan", "", c.playedSeconds);
        if (c.otherRouteSeconds) data().saveData("FirstPlayTime_M", engine::format("%lld", now - c.otherRouteSeconds), true);
        for (int i = 0; i < 13; ++i) {
            // States 3 and 4 count as a good ending, 1 and 2 do not. One cast uses the even values
            // and the other the odd ones, so both members of each pair are covered.
            data().saveData(engine::format("giftSee_M_%d", i), i < c.goodEndingsM ? 4 : 2, true);
            data().saveData(engine::format("giftSee_F_%d", i), i < c.goodEndingsF ? 3 : 1, true);
        }
        show(true);
        EXPECT_EQ(et::textOf(et::findByName("profileName")), "Alan");
        EXPECT_EQ(value(0), "2026/12/24");
        EXPECT_EQ(value(1), c.reached);
        EXPECT_EQ(value(2), c.collected);
        EXPECT_EQ(value(3), c.playTime);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(caption(k), localized("PLAYER_PROFILE_TXT", k));
        card().closeProfile();
        // A stored "0" means that the other route was never played. Without this, a time saved by
        // one case would still count in the next.
        data().saveData("FirstPlayTime_M", std::string("0"), true);
        resetGameSingletons();
    }
}

TEST_F(ProfileLayerTest, PlayTimeTextCutsToMinutesAndNeverGoesNegative) {
    // Seconds are dropped, not rounded: 3599 s is 59 full minutes. Hours may grow past two digits:
    // 360300 s is 100 h and 300 s, so 100:05. Any negative time reads as zero.
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00"}, {59, "00:00"}, {3599, "00:59"}, {360300, "100:05"}, {-1, "00:00"}, {-7200, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ProfileLayer::playTimeText(seconds), text) << seconds;
}

TEST_F(ProfileLayerTest, AMissingStartDateShowsTwoZeros) {
    // A store without "startDate": the first run of an older version.
    data().saveData("gender", std::string("F"), true);
    data().saveData("FirstPlayTime_F", engine::format("%lld", static_cast<long long>(engine::Clock::now())), true);
    // The reset makes the singletons read the hand-made store afresh. The scene is then run
    // directly, without startPlaying, so that the start date stays absent.
    resetGameSingletons();
    mainScene = runMainScene();
    ASSERT_NE(mainScene, nullptr);
    show(true);
    EXPECT_EQ(value(0), "00");
}

TEST_F(ProfileLayerTest, CharacterCardRowsHaveTheExceptionsOfTheMaleRouteOnly) {
    struct Case {
        const char* gender;
        int i;
        float jobSize;
        bool specialBloodCaption;
    };
    // On route "M", character 5 gets the smaller job text and character 11 the special blood type
    // caption. The same two on route "F", and character 0 on "M", show that neither the index nor
    // the route alone is enough.
    const Case cases[] = {{"M", 5, 14, false}, {"M", 11, 20, true}, {"F", 5, 20, false},
                          {"F", 11, 20, false}, {"M", 0, 20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gender) + " " + std::to_string(c.i));
        startPlaying(c.gender);
        show(false, c.i);
        const int route = GameDataManager::getInstance()->routeIndex();
        // The cast is needed because the font size belongs to the label, not to a plain node.
        auto* job = dynamic_cast<engine::Label*>(et::findByName("profileValue2"));
        ASSERT_NE(job, nullptr);
        EXPECT_FLOAT_EQ(job->fontSize(), c.jobSize);
        EXPECT_EQ(et::textOf(job), LocaleManager::getInstance()->getString("JOB", {route, c.i}, ""));
        EXPECT_EQ(caption(3), c.specialBloodCaption ? LocaleManager::getInstance()->getString("FRIEND_PROFILE_SP_TXT", "")
                                                    : localized("FRIEND_PROFILE_TXT", 3));
        EXPECT_EQ(et::textOf(et::findByName("profileName")), GameDataManager::getInstance()->getName(c.i, false));
        // Age and height on the left, the other three on the right; blood type's value sits further in.
        const engine::Vec2 p = et::findByName("profileName")->position();
        // Places are measured from the name label, so the test does not depend on where the card
        // itself stands.
        EXPECT_FLOAT_EQ(et::findByName("profileCaption1")->position().x, p.x - 220.0f);
        EXPECT_FLOAT_EQ(et::findByName("profileCaption1")->position().y, p.y - 80.0f);
        // The two columns' rows stand level: age beside job, height beside blood type.
        for (int left : {0, 1})
            EXPECT_FLOAT_EQ(et::findByName(engine::format("profileCaption%d", left))->position().y,
                            et::findByName(engine::format("profileCaption%d", left + 2))->position().y);
        EXPECT_FLOAT_EQ(et::findByName("profileCaption4")->position().x, p.x + 10.0f);
        EXPECT_FLOAT_EQ(et::findByName("profileCaption4")->position().y, p.y - 120.0f);
        EXPECT_FLOAT_EQ(et::findByName("profileValue3")->position().x, p.x + 90.0f);
        // Every value stays inside the card (560 wide around the name), the long job included.
        for (int r = 0; r < 5; ++r) {
            const engine::Rect box = et::findByName(engine::format("profileValue%d", r))->boundingBox();
            // 280 is half of the card's 560, so this is its right edge; the left edge is not
            // checked.
            EXPECT_LE(box.origin.x + box.size.width, p.x + 280.0f) << r;
        }
        card().closeProfile();
        resetGameSingletons();
    }
}

TEST_F(ProfileLayerTest, SwitchConfirmedFromThePlayerCardMovesToTheOtherCast) {
    startPlaying("F");
    show(true);
    ASSERT_TRUE(tapBarButton(0));
    // The host records the call name followed by the four texts, joined by bars in the order in
    // which they were passed.
    EXPECT_EQ(host.last("showYNDialog"), "showYNDialog " + localized("SWITCH_TXT", 0) + "|" + localized("SWITCH_TXT", 1) +
                                             "|" + localized("SWITCH_TXT", 2) + "|" + localized("SWITCH_TXT", 3));
    // The player's card asks with index -1, as no single character is meant.
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject::profileQuestion(-1));
    answerYes();
    // Gender and cast letter swap together: the stored gender turns from "F" to "M" and the cast
    // from "M" to "F".
    EXPECT_EQ(GameDataManager::getInstance()->castCode(), "F");
    EXPECT_EQ(data().loadData("gender", std::string(), true), "M");
    EXPECT_FALSE(card().isShowing());
    // The nodes must be gone from the scene, not just hidden.
    EXPECT_EQ(et::findByName("profileRoot"), nullptr);
}

TEST_F(ProfileLayerTest, RestartsFromTheCardsResetAllOrOneConversation) {
    // The target is 0 for all conversations, or the character's index plus one: index 4 gives 5.
    // Here it only labels the trace.
    struct Case {
        bool player;
        int i;
        int target;
    };
    for (const Case c : {Case{true, 0, 0}, Case{false, 4, 5}}) {
        SCOPED_TRACE(c.target);
        data().saveData("gender", std::string("F"), true);
        // Written before the game starts, so that it begins with these conversations already at
        // entry 3.
        for (int i = 0; i < 13; ++i) setAnswered("M", i, 3);
        startPlaying("F");
        // The first tick may deliver and end a monologue or a message without answer at entry 3.
        int before[13];
        for (int i = 0; i < 13; ++i) {
            before[i] = answered(i);
            ASSERT_GE(before[i], 3);
        }
        show(c.player, c.i);
        ASSERT_TRUE(tapBarButton(2));
        // The restart question has no title: the first of the four texts is empty, hence the bar
        // right after the name.
        EXPECT_EQ(host.last("showYNDialog"), "showYNDialog |" + localized("RETRY_TXT", 0) + "|" +
                                                 localized("RETRY_TXT", 1) + "|" + localized("RETRY_TXT", 2));
        answerYes();
        // From the player's card all 13 entries fall to 0. From the card of character 4 only that
        // entry does, and the others must keep the value read before.
        for (int i = 0; i < 13; ++i) EXPECT_EQ(answered(i), (c.player || i == c.i) ? 0 : before[i]) << i;
        EXPECT_FALSE(card().isShowing());
        resetGameSingletons();
    }
}

TEST_F(ProfileLayerTest, ANoLeavesTheCardOpenAndTheConversationsAsTheyWere) {
    for (int i = 0; i < 13; ++i) setAnswered("M", i, 2);
    startPlaying("F");
    show(false, 3);
    const int before = answered(3);
    // Without progress to lose, the check at the end would prove nothing.
    ASSERT_GT(before, 0);
    ASSERT_TRUE(tapBarButton(2));
    host.fireDialogNo();
    // As long as a yes would need to be carried out, so a wrongly recorded answer would show by
    // now.
    runFor(0.6f);
    EXPECT_TRUE(card().isShowing());
    EXPECT_NE(et::findByName("profileRoot"), nullptr);
    // A restart would leave 0 here, so any other value shows that none took place.
    EXPECT_NE(answered(3), 0);
}

// Each card used to leave its emptied root behind on the main node.
TEST_F(ProfileLayerTest, ClosingTakesTheCardOffTheMainNode) {
    startPlaying();
    const size_t before = mainScene->childCount();
    for (int round = 0; round < 3; ++round) {
        // Rounds 0 and 2 show the player's card, round 1 that of character 1. The count returning
        // to the same value each time shows that nothing piles up.
        show(round % 2 == 0, round);
        EXPECT_EQ(mainScene->childCount(), before + 1);
        ASSERT_TRUE(et::tapNode(et::findByName("profileClose")));
        EXPECT_FALSE(card().isShowing());
        EXPECT_EQ(mainScene->childCount(), before);
    }
}

TEST_F(ProfileLayerTest, FullPictureClearsItsTextOnTheFirstTapAndReturnsOnTheSecond) {
    startPlaying();
    show(false, 2);
    ASSERT_TRUE(tapBarButton(0));
    engine::Node* text = et::findByName("profileDetailText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(et::textOf(text), LocaleManager::getInstance()->getString("INTRO", {0, 2}, ""));
    engine::Node* share = et::findByName("profileDetailShare");
    // The share button moves by a distance, not to a fixed place, so its start is kept: it rises
    // by 185, half of the 370 in the panel's final position.
    const float shareY = share->position().y;
    ASSERT_TRUE(et::tapNode(et::findByName("profileDetailPicture")));
    runFor(0.3f);
    EXPECT_FLOAT_EQ(et::findByName("profileDetailPanel")->position().y, -370.0f);
    EXPECT_FLOAT_EQ(text->position().y, -370.0f);
    EXPECT_FLOAT_EQ(share->position().y, shareY + 185.0f);
    // With the text away, the next tap closes the picture but leaves the card beneath it open.
    ASSERT_TRUE(et::tapNode(et::findByName("profileDetailPicture")));
    EXPECT_EQ(et::findByName("profileDetail"), nullptr);
    EXPECT_TRUE(card().isShowing());
    // The card's button opens the picture afresh, text in place.
    ASSERT_TRUE(tapBarButton(0));
    EXPECT_GT(et::findByName("profileDetailText")->position().y, 0.0f);
}

TEST_F(ProfileLayerTest, EscapeClosesThePictureThenTheCard) {
    startPlaying();
    show(false, 0);
    ASSERT_TRUE(tapBarButton(0));
    // One Escape closes only the topmost thing: first the picture, and the card with the next
    // press.
    EXPECT_TRUE(et::pressKey(engine::Key::Escape));
    EXPECT_EQ(et::findByName("profileDetail"), nullptr);
    EXPECT_TRUE(card().isShowing());
    // The picture's close button does the same, also after the text moved away.
    ASSERT_TRUE(tapBarButton(0));
    ASSERT_TRUE(et::tapNode(et::findByName("profileDetailPicture")));
    runFor(0.3f);
    // The close button has to stay within reach after the text has moved off.
    ASSERT_TRUE(et::isOnScreen(et::findByName("profileDetailClose")));
    ASSERT_TRUE(et::tapNode(et::findByName("profileDetailClose")));
    EXPECT_EQ(et::findByName("profileDetail"), nullptr);
    EXPECT_TRUE(card().isShowing());
    EXPECT_TRUE(et::pressKey(engine::Key::Escape));
    EXPECT_FALSE(card().isShowing());
    EXPECT_EQ(et::findByName("profileRoot"), nullptr);
    // A closed card does not take the back action, which leaves it to others.
    EXPECT_FALSE(card().goBack());
}

TEST_F(ProfileLayerTest, ASecondShareTapWhileACaptureIsPendingIsIgnored) {
    startPlaying();
    show(true);
    ASSERT_TRUE(tapBarButton(1));
    // Both taps fall before any frame runs, so the second meets a capture that is still pending.
    ASSERT_TRUE(tapBarButton(1));
    runFor(0.3f);
    EXPECT_EQ(host.count("showGameShare"), 1);
    // With the 0.3 s before it, this waits out the lock, and the third tap shares again.
    runFor(ShareTapGuard::kLockSeconds);
    ASSERT_TRUE(tapBarButton(1));
    runFor(0.3f);
    EXPECT_EQ(host.count("showGameShare"), 2);
}

}  // namespace
