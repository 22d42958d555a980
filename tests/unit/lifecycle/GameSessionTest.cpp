// The game session on its own, with no screen: the story and the video timers follow the
// clock, dialog answers and the video's course are carried out, what changed is told to a
// recording listener, and the notifications for the player's absence are planned.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DialogManager.h"
#include "DialogSubject.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/PLUME.h"
#include "GameSession.h"
#include "ScreenDialogs.h"
#include "ScreenHost.h"
#include "Story/GameDataManager.h"
#include "Story/MessageStatus.h"
#include "TestEnvironment.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/StringUtils.h"

namespace {

using engine::Clock;

// Everything the session told, in order, as short texts.
struct RecordingListener : GameSessionListener {
    std::vector<std::string> heard;
    int chatOpen = -1;

    void onStoryChanged(RefreshLevel level) override { heard.push_back(engine::format("story %d", static_cast<int>(level))); }
    void onDoubleSpeedChanged(bool on) override { heard.push_back(on ? "double speed on" : "double speed off"); }
    void onVideoOffered() override { heard.push_back("offered"); }
    void onVideoBoxWithdrawn() override { heard.push_back("box withdrawn"); }
    void onStoryReset() override { heard.push_back("reset"); }
    void onGiftEarned(int character) override { heard.push_back(engine::format("gift %d", character)); }
    void onProfileQuestionAnswered() override { heard.push_back("profile answered"); }
    void onChatRewardPaid(int character) override { heard.push_back(engine::format("chat reward %d", character)); }
    void showNotice(const std::string& message, const std::string& title) override {
        heard.push_back("notice " + title + ": " + message);
    }
    int openChat() const override { return chatOpen; }

    bool heardExactly(const std::string& what) const {
        for (const auto& h : heard)
            if (h == what) return true;
        return false;
    }
    // What was heard besides the story's moves, which come whenever the clock delivers.
    std::vector<std::string> flows() const {
        std::vector<std::string> found;
        for (const auto& h : heard)
            if (h.rfind("story ", 0) != 0) found.push_back(h);
        return found;
    }
    bool heardStory() const {
        for (const auto& h : heard)
            if (h.rfind("story ", 0) == 0) return true;
        return false;
    }
};

class GameSessionTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        vntest::EngineTest::SetUp();
        useFixtureForEveryLanguage("story_fixture.json");
        PLUME::setEndpointForTests("http://127.0.0.1:9/plume");
        Host::setInstance(&host);
        session = GameSession::start();
        listener = std::make_shared<RecordingListener>();
    }
    void TearDown() override {
        session.reset();
        PLUME::setEndpointForTests("");
        Host::setInstance(nullptr);
        vntest::EngineTest::TearDown();
    }

    // A returning player of route "F" (cast "M") whose first play was `elapsed` seconds ago.
    static void startRoute(int64_t elapsed) {
        DataManager* data = DataManager::getInstance();
        data->saveData("isFirstTime", false, true);
        data->saveData("gender", std::string("F"), true);
        data->saveData("FirstPlayTime_F", std::to_string(Clock::now() - elapsed), true);
        GameDataManager::getInstance()->setPlayerGender("F");
    }
    // `frames` ticks of 1/60 s, as the main scene gives them.
    void tick(int frames = 1) {
        for (int f = 0; f < frames; ++f) session->process(1.0f / 60.0f);
    }
    // A yes to the dialog asked last, carried out after its half second.
    void answerYes() {
        DialogManager::onClickYes();
        tick(31);
    }
    // How many of the host's pending notifications are named `identifier`.
    size_t pendingNamed(const std::string& identifier) const {
        size_t n = 0;
        for (const auto& notification : host.pending) n += notification.identifier == identifier ? 1 : 0;
        return n;
    }
    static void playVideo() {
        AdsManager::onAdsVideoStarted();
        AdsManager::onAdsVideoReward();
        AdsManager::onAdsVideoClosed();
    }

    vntest::ScreenHost host;
    std::shared_ptr<GameSession> session;
    std::shared_ptr<RecordingListener> listener;
};

TEST_F(GameSessionTest, TheStoryRunsWithNoScreenAndTheAbsenceIsPlanned) {
    startRoute(0);
    GameDataManager* roster = GameDataManager::getInstance();
    // Nobody listens: the story moves on all the same (the first character writes a second
    // after the first play).
    Clock::advance(1);
    tick(2);
    EXPECT_NE(roster->getMessageStatus(0), MessageStatus::NoReady);
    const int answered = roster->getAnswered(0);

    // Character 2 writes first 90 s after the first play; a listening screen hears of it.
    session->setListener(listener);
    ASSERT_FALSE(roster->isUnlock(2));
    Clock::advance(90);
    tick(2);
    EXPECT_TRUE(roster->isUnlock(2));
    EXPECT_NE(roster->getMessageStatus(2), MessageStatus::NoReady);
    EXPECT_TRUE(listener->heardStory());
    EXPECT_EQ(roster->getAnswered(0), answered);  // still waiting for the player

    // Leaving plans the reminders and the first messages still ahead; coming back withdraws them.
    session->enterBackground();
    EXPECT_EQ(pendingNamed("DAY_1"), 1u);
    EXPECT_EQ(pendingNamed("DAILY_2100"), 1u);
    EXPECT_EQ(pendingNamed("FristMessage_F_1"), 1u);  // 900 s
    EXPECT_EQ(pendingNamed("FristMessage_F_2"), 0u);  // already written
    session->enterForeground();
    EXPECT_TRUE(host.pending.empty());

    // Switched off by the player: nothing is planned.
    DataManager::getInstance()->saveData("isPushUpOn", false, true);
    session->enterBackground();
    EXPECT_TRUE(host.pending.empty());
}

TEST_F(GameSessionTest, AMainPayoutRunsDoubleSpeedAndTheOfferComesBack) {
    host.videoReady = true;
    startRoute(500);
    session->setListener(listener);
    tick();
    EXPECT_TRUE(session->isVideoOffered());
    EXPECT_TRUE(listener->heardExactly("offered"));

    session->offerMainVideo();
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject::mainVideoOffer());
    answerYes();
    ASSERT_EQ(host.count("showUnionVideo"), 1);
    playVideo();
    EXPECT_TRUE(session->isDoubleSpeed());
    EXPECT_FALSE(session->isVideoOffered());
    EXPECT_EQ(DataManager::getInstance()->loadData("lastVideoTime", "0", true), std::to_string(Clock::now()));

    listener->heard.clear();
    tick(31);  // the video's end, half a second after it closed
    EXPECT_EQ(listener->flows(), std::vector<std::string>{"double speed on"});
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject::rewardNotice());
    EXPECT_TRUE(session->isPayoutSettling());
    session->offerMainVideo();  // not offered again while the box that paid still shows
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject::rewardNotice());
    tick(49);
    EXPECT_TRUE(listener->heardExactly("box withdrawn"));
    EXPECT_FALSE(session->isPayoutSettling());

    listener->heard.clear();
    Clock::advance(300);
    tick();
    EXPECT_FALSE(session->isDoubleSpeed());
    EXPECT_EQ(listener->flows(), std::vector<std::string>{"double speed off"});
    Clock::advance(120);
    tick();
    EXPECT_TRUE(session->isVideoOffered());
}

TEST_F(GameSessionTest, AVideoPaysWhereItWasOfferedOrElseWhereThePlayerIs) {
    host.videoReady = true;
    startRoute(100000);
    session->setListener(listener);
    tick(2);
    GameDataManager* roster = GameDataManager::getInstance();
    const int before = roster->getMotion(4);

    ScreenDialogs::ask(DialogSubject::chatVideoOffer(4), "", "video?", "yes", "no");
    answerYes();
    playVideo();
    EXPECT_EQ(roster->getMotion(4), before + 30);
    EXPECT_FALSE(session->isDoubleSpeed());
    tick(31);
    EXPECT_TRUE(listener->heardExactly("chat reward 4"));

    // A video no offer started pays the chat that is open, or double speed without one.
    listener->chatOpen = 6;
    const int sixBefore = roster->getMotion(6);
    playVideo();
    EXPECT_EQ(roster->getMotion(6), sixBefore + 30);
    tick(31);
    listener->chatOpen = -1;
    playVideo();
    EXPECT_TRUE(session->isDoubleSpeed());
}

TEST_F(GameSessionTest, YesesAreCarriedOutByTheirSubject) {
    startRoute(100000);
    session->setListener(listener);
    // A good ending opens its gift, then everything is rebuilt.
    DataManager::getInstance()->saveData("motion_M_5", 80, true);
    GameDataManager::resetForTests();
    GameDataManager* roster = GameDataManager::getInstance();
    roster->setPlayerGender("F");
    tick(2);
    ScreenDialogs::ask(DialogSubject::chatEnding(5), "", "end", "yes", "no");
    answerYes();
    EXPECT_EQ(listener->flows().back(), "reset");
    EXPECT_TRUE(listener->heardExactly("gift 5"));

    // A profile card's restart of character 0 is carried out and the card told to close.
    ASSERT_EQ(roster->getMessageStatus(0), MessageStatus::Ready);
    roster->checkAnswer(0, 0);
    ASSERT_GE(roster->getAnswered(0), 1);
    listener->heard.clear();
    ScreenDialogs::ask(DialogSubject::profileQuestion(1), "", "again?", "yes", "no");
    answerYes();
    EXPECT_EQ(listener->flows(), (std::vector<std::string>{"profile answered", "reset"}));
    EXPECT_EQ(roster->getAnswered(0), 0);

    // A notice's yes does nothing; a no forgets the subject.
    listener->heard.clear();
    ScreenDialogs::ask(DialogSubject::rewardNotice(), "", "paid", "", "OK");
    answerYes();
    EXPECT_TRUE(listener->flows().empty());
    ScreenDialogs::ask(DialogSubject::mainVideoOffer(), "", "video?", "yes", "no");
    DialogManager::onClickNo();
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject());
    EXPECT_EQ(session->pendingAction(), GameSession::PendingAction::None);
}

TEST_F(GameSessionTest, NoticesWaitForAScreenAndArriveInOrder) {
    session->postNotice("first", "A");
    AdsManager::onAdsVideoFailed();  // the failed video's notice goes the same way
    EXPECT_EQ(session->pendingNotices(), 2u);
    session->setListener(listener);
    EXPECT_EQ(session->pendingNotices(), 0u);
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_EQ(listener->heard[0], "notice A: first");
    EXPECT_EQ(listener->heard[1], "notice " + LocaleManager::getInstance()->getString("TEXT_NOTICE", "") + ": " +
                                      LocaleManager::getInstance()->getString("VIDEO_PLAYBACK_FAILED", ""));
    // With a screen listening a notice is shown at once.
    session->postNotice("second", "B");
    EXPECT_EQ(listener->heard.back(), "notice B: second");
}

TEST_F(GameSessionTest, ASaveFailureFromBeforeAnyScreenReachesTheScreenOnce) {
    // Saving fails (a full disk, a read-only store) from the launch on, before any screen.
    for (int i = 0; i < 7; ++i) {
        engine::KeyValueStore::shared().limitPagesForTests(1);
        DataManager::getInstance()->saveData("answered_M_" + std::to_string(i), std::string(8000, 'x'), true);
    }
    session->process(0.1f);
    EXPECT_EQ(session->pendingNotices(), 1u);
    auto screen = std::make_shared<RecordingListener>();
    session->setListener(screen);
    session->process(0.1f);
    DataManager::getInstance()->saveData("answered_M_7", std::string(8000, 'x'), true);
    session->process(0.1f);
    const std::string title = LocalizedString("TEXT_SAVE_FAILED_TITLE");
    int notices = 0;
    for (const auto& h : screen->heard) notices += h.rfind("notice " + title + ": ", 0) == 0;
    EXPECT_EQ(notices, 1);
    engine::KeyValueStore::shared().limitPagesForTests(0);
}

}  // namespace
