/*
 * Drives the rewarded video and its dialogs from the main screen: an offer is asked, its yes waits
 * half a second, then the host is told to play, and the ad callbacks bring the payout. The subject
 * given when a dialog is asked decides what a yes does and who is paid, whatever screen is showing
 * by then. The tests play the part of the player, the ad provider and the clock, and check the
 * host's recorded calls, the saved data and the session. After an answer they let more than 0.5 s
 * pass before expecting its effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogManager.h"
#include "Gallery/GiftLayer.h"
#include "GameEngine/AdsManager.h"
#include "GameSession.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/LocalizedString.h"
#include "Main/LayerManager.h"
#include "Main/MainLayer.h"
#include "MainScreenTest.h"
#include "ScreenDialogs.h"
#include "Story/GameDataManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/MessageBox.h"

namespace {

namespace et = engine::testing;
using vntest::MainScreenTest;

class VideoAndDialogTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink writes to logLines through this fixture's pointer, so it goes before the base
        // tears down and cannot outlive the object.
        engine::Log::clearSink();
        MainScreenTest::TearDown();
    }
    static std::string videoText(int k) { return LocaleManager::getInstance()->getString("VIDEO_TXT", {k}, ""); }
    static std::string rewardText(int k) { return LocaleManager::getInstance()->getString("VIDEO_REWARD", {k}, ""); }
    // Gives "0" until a time is saved. A double-speed payout saves one and a chat payout does not,
    // so the tests use it to tell the two apart.
    static std::string savedVideoTime() { return DataManager::getInstance()->loadData("lastVideoTime", "0", true); }
    // Reports a video watched to its end. The reward callback in the middle is what earns the
    // payout; a close without it pays nothing.
    static void playVideo() {
        AdsManager::onAdsVideoStarted();
        AdsManager::onAdsVideoReward();
        AdsManager::onAdsVideoClosed();
    }
    bool logged(const std::string& line) const {
        for (const auto& l : logLines)
            if (l == line) return true;
        return false;
    }

    std::vector<std::string> logLines;
};

// Both conditions must hold on the same tick: 410 + 9 = 419 s is too early even with a video
// ready, and 420 s is not enough without one. The moment is not lost, though: once a video is
// ready, the next frame makes the offer without the clock moving on.
TEST_F(VideoAndDialogTest, TheBoxIsOfferedOnTheFirstTickAt420SecondsWithAVideoReady) {
    ASSERT_NE(startMainScreen(410), nullptr);
    tapNamed("tab1");
    host.videoReady = true;
    engine::Clock::advance(9);  // 419 s
    et::runFrames(2);
    EXPECT_FALSE(session->isVideoOffered());
    host.videoReady = false;
    engine::Clock::advance(1);  // 420 s, but nothing to show
    et::runFrames(2);
    EXPECT_FALSE(session->isVideoOffered());
    host.videoReady = true;
    et::runFrames(1);
    EXPECT_TRUE(session->isVideoOffered());
    engine::Node* box = named("videoBox", true);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(et::findByImage("talk/btn_movie.png", nullptr, true), nullptr);
    EXPECT_NE(et::findByText(LocalizedString("2XSPEED_MSG"), nullptr, true), nullptr);
    et::runFrames(1);
    EXPECT_NE(captureTo("main_phone_ja_talk_video_box"), "");

    et::tapNode(box);
    EXPECT_EQ(host.last("showYNDialog"),
              "showYNDialog |" + videoText(0) + "|" + videoText(1) + "|" + videoText(2));
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject::mainVideoOffer());
}

// Follows one payout through its timeline: the yes runs after 0.5 s, the payout takes effect
// inside the callbacks, the title and the notice follow about 0.5 s after the close, and the box
// goes 0.8 s after that.
TEST_F(VideoAndDialogTest, APayoutOnTheTalkListRunsDoubleSpeedFor300Seconds) {
    ASSERT_NE(startMainScreen(500), nullptr);
    host.videoReady = true;
    tapNamed("tab1");
    et::runFrames(1);
    tapNamed("videoBox");
    DialogManager::onClickYes();
    et::runFor(0.45f);
    EXPECT_EQ(host.count("showUnionVideo"), 0);  // carried out half a second later
    et::runFor(0.1f);
    ASSERT_EQ(host.count("showUnionVideo"), 1);

    playVideo();
    EXPECT_TRUE(logged("Ads Video Started."));
    EXPECT_TRUE(logged("Ads Video Completed."));
    EXPECT_TRUE(logged("Ads Video Closed."));
    // These checks come before any further frame, so saving the time, starting double speed and
    // withdrawing the offer must all happen within the callbacks themselves.
    EXPECT_EQ(savedVideoTime(), std::to_string(kNow));
    EXPECT_TRUE(session->isDoubleSpeed());
    EXPECT_FALSE(session->isVideoOffered());

    et::runFor(0.55f);
    EXPECT_EQ(layer->titleText(), LocalizedString("TALK_TAG") + "(2倍)");
    // The third field is empty here, where the offer has a text in all three.
    EXPECT_EQ(host.last("showYNDialog"), "showYNDialog |" + rewardText(0) + "||" + rewardText(1));
    EXPECT_NE(named("videoBox", true), nullptr);  // gone only 0.8 s later
    tapNamed("videoBox");                          // and not offered again meanwhile
    // Two dialogs so far, the offer and the reward notice; the tap on the box that is still
    // showing must not add a third.
    EXPECT_EQ(host.count("showYNDialog"), 2);
    et::runFor(0.85f);
    EXPECT_EQ(named("videoBox"), nullptr);

    // Acknowledging the notice plays nothing.
    DialogManager::onClickYes();
    // Longer than the half second a yes is held, so a second video would have been asked for by
    // now.
    et::runFor(0.6f);
    EXPECT_EQ(host.count("showUnionVideo"), 1);

    // Double speed covers 299 s after the payout and ends at 300 s. The next offer comes 120 s
    // later, at 300 + 120 = 420 s, the same wait as before the first one, now counted from the
    // payout.
    engine::Clock::advance(299);
    et::runFrames(1);
    EXPECT_TRUE(session->isDoubleSpeed());
    engine::Clock::advance(1);
    et::runFrames(1);
    EXPECT_FALSE(session->isDoubleSpeed());
    EXPECT_EQ(layer->titleText(), LocalizedString("TALK_TAG"));
    EXPECT_FALSE(session->isVideoOffered());
    engine::Clock::advance(120);
    et::runFrames(1);
    EXPECT_TRUE(session->isVideoOffered());
}

// The screen stays on the friend tab throughout, so the box is not tapped and its callback is
// called directly. Neither the start nor the end of double speed may write the talk title over
// this tab's title.
TEST_F(VideoAndDialogTest, DoubleSpeedEndingOnAnotherTabLeavesThatTabsTitle) {
    ASSERT_NE(startMainScreen(500), nullptr);
    host.videoReady = true;
    et::runFrames(1);
    layer->videoBtnCallback();
    DialogManager::onClickYes();
    et::runFor(0.6f);
    playVideo();
    et::runFor(0.6f);
    EXPECT_EQ(layer->titleText(), LocalizedString("FRIEND_TAG"));
    engine::Clock::advance(300);
    et::runFrames(1);
    EXPECT_FALSE(session->isDoubleSpeed());
    EXPECT_EQ(layer->titleText(), LocalizedString("FRIEND_TAG"));
}

// The session holds one pending action at a time. A repeated yes leaves the waiting one in place,
// so only one video plays, while a video close takes the place of a waiting yes, so none does.
TEST_F(VideoAndDialogTest, AnswersWithinHalfASecondCollapseAndACloseReplacesAYes) {
    ASSERT_NE(startMainScreen(500), nullptr);
    host.videoReady = true;
    layer->videoBtnCallback();
    DialogManager::onClickYes();
    et::runFor(0.2f);
    DialogManager::onClickYes();  // the same dialog again: no subject, the first one stays
    et::runFor(0.6f);
    EXPECT_EQ(host.count("showUnionVideo"), 1);
    EXPECT_EQ(session->pendingAction(), GameSession::PendingAction::None);

    layer->videoBtnCallback();
    DialogManager::onClickYes();
    et::runFor(0.2f);
    AdsManager::onAdsVideoClosed();  // closes without payout
    // 0.2 + 0.6 = 0.8 s after the yes, well past its half second: the count staying at 1 shows
    // that the yes was dropped, not just late.
    et::runFor(0.6f);
    EXPECT_EQ(host.count("showUnionVideo"), 1);
    EXPECT_EQ(host.count("showYNDialog"), 2);  // the two offers, no reward notice
}

// A chat offer adds 30 to its own character's motion and leaves the main screen's reward alone: no
// saved time, no double speed.
TEST_F(VideoAndDialogTest, AChatOfferPaysItsCharacterWhereverThePlayerIsThen) {
    ASSERT_NE(startMainScreen(100000), nullptr);
    host.videoReady = true;
    GameDataManager* roster = GameDataManager::getInstance();
    const int before = roster->getMotion(4);
    // The chat of 4 offered the video; the answer is carried out with the chat closed.
    ScreenDialogs::ask(DialogSubject::chatVideoOffer(4), "", "video?", "yes", "no");
    DialogManager::onClickYes();
    et::runFor(0.6f);
    ASSERT_EQ(host.count("showUnionVideo"), 1);
    ASSERT_FALSE(LayerManager::getInstance()->isTalkLayer());
    playVideo();
    EXPECT_EQ(roster->getMotion(4), before + 30);
    EXPECT_EQ(savedVideoTime(), "0");
    EXPECT_FALSE(session->isDoubleSpeed());
    // Long enough for the double-speed notice to have appeared if this payout caused one; the
    // single dialog counted is the offer asked above.
    et::runFor(1.2f);
    EXPECT_EQ(host.count("showYNDialog"), 1);  // no double-speed notice
}

// The reverse of the chat case: the chat of 3 opens while the yes is still waiting, yet the payout
// follows the main offer and 3 gains nothing.
TEST_F(VideoAndDialogTest, AMainOfferPaysDoubleSpeedEvenWhenAChatOpenedMeanwhile) {
    ASSERT_NE(startMainScreen(100000), nullptr);
    host.videoReady = true;
    GameDataManager* roster = GameDataManager::getInstance();
    const int before = roster->getMotion(3);
    layer->videoBtnCallback();
    DialogManager::onClickYes();
    LayerManager::getInstance()->showTalkLayer(3);
    et::runFor(0.6f);
    ASSERT_TRUE(LayerManager::getInstance()->isTalkLayer());
    ASSERT_EQ(host.count("showUnionVideo"), 1);
    playVideo();
    EXPECT_TRUE(session->isDoubleSpeed());
    EXPECT_EQ(roster->getMotion(3), before);
}

// The yes to an ending opens the gift layer from a motion of 80 upwards: 79 leaves it closed, 80
// opens it.
TEST_F(VideoAndDialogTest, AGoodEndingsYesOpensTheGiftOfThatCharacterOnly) {
    ASSERT_NE(startMainScreen(100000), nullptr);
    struct Case {
        int motion;
        bool opens;
    };
    for (const Case& c : {Case{79, false}, Case{80, true}}) {
        SCOPED_TRACE(c.motion);
        DataManager::getInstance()->saveData("motion_M_5", c.motion, true);
        // The roster already in memory would not pick up the value just saved, so the singletons
        // are dropped and the screen is started again. The getMotion check below confirms that the
        // saved value was loaded.
        resetGameSingletons();
        startMainScreen(100000);
        ASSERT_EQ(GameDataManager::getInstance()->getMotion(5), c.motion);
        ScreenDialogs::ask(DialogSubject::chatEnding(5), "", "end", "yes", "no");
        DialogManager::onClickYes();
        et::runFor(0.6f);
        LayerManager* layers = LayerManager::getInstance();
        // The layer may not exist at all when nothing opened it, so the pointer is tested before
        // its visibility.
        EXPECT_EQ(layers->giftLayer() && layers->giftLayer()->isVisible(), c.opens);
    }
}

// Here the started, reward and closed callbacks arrive while the session is still carrying out the
// yes. The close sets a new pending action from inside the old one, and finishing the yes must not
// wipe it, or the reward notice would never come.
TEST_F(VideoAndDialogTest, AHostThatPlaysTheVideoAtOnceStillGetsItsEnd) {
    struct InstantHost : vntest::ScreenHost {
        void showUnionVideo() override {
            // The base call records the request, which the count below relies on.
            ScreenHost::showUnionVideo();
            AdsManager::onAdsVideoStarted();
            AdsManager::onAdsVideoReward();
            AdsManager::onAdsVideoClosed();
        }
    } instant;
    instant.videoReady = true;
    Host::setInstance(&instant);
    ASSERT_NE(startMainScreen(500), nullptr);
    layer->videoBtnCallback();
    DialogManager::onClickYes();
    et::runFor(0.6f);  // the yes runs; the video closes inside it
    ASSERT_EQ(instant.count("showUnionVideo"), 1);
    et::runFor(0.6f);
    EXPECT_EQ(instant.count("showYNDialog"), 2);  // the offer, then the reward notice
    Host::setInstance(&host);
}

// A failure is reported by a notice on the game's own screen within one frame, with nothing left
// pending, no time saved and no double speed.
TEST_F(VideoAndDialogTest, AFailedVideoShowsTheNoticeAndChangesNothing) {
    ASSERT_NE(startMainScreen(500), nullptr);
    AdsManager::onAdsVideoFailed();
    et::runFrames(1);
    EXPECT_NE(et::findByText(LocalizedString("VIDEO_PLAYBACK_FAILED")), nullptr);
    EXPECT_NE(et::findByText(LocalizedString("TEXT_NOTICE")), nullptr);
    EXPECT_FALSE(session->isDoubleSpeed());
    EXPECT_EQ(session->pendingAction(), GameSession::PendingAction::None);
    EXPECT_EQ(savedVideoTime(), "0");
}

}  // namespace
