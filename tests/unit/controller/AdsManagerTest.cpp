/*
 * Drives the ads controller through a recording host and checks which calls reach that host, what
 * the video listener hears, and how the music and the interruption flags change. Events fired on
 * the host pass through the callbacks that the controller installs when it is built, and end in a
 * listener that notes the game's state at the moment of delivery. The fixture starts looping music
 * before a test, so that a pause or a resume can be seen. The controllers are shared singletons,
 * so a test that needs a fresh one resets it before asking for it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AdsVideoListener.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/DataManager.h"
#include "MainThreadPump.h"
#include "TestEnvironment.h"
#include "TestHost.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using engine::AudioState;

// Records each event with what the game looked like when it arrived.
struct RecordingListener : AdsVideoListener {
    std::vector<std::string> events;
    // Reads the state while the event is still being delivered, so the text shows whether the
    // pause or resume came before the listener was told. A track that is not Playing is written as
    // paused, a stopped one included.
    void note(const char* name) {
        const AudioState music = AudioEngine::shared().state(AudioManager::getInstance()->currentBgm().first);
        const bool interrupting = AdsManager::getInstance()->isInterrupting();
        events.push_back(std::string(name) + (music == AudioState::Playing ? " playing" : " paused") +
                         (interrupting ? " interrupting" : ""));
    }
    // Kept as the bare word, without the music and interruption state, so the tests compare it
    // simply as "ready".
    void onAdsVideoReady() override { events.push_back("ready"); }
    void onAdsVideoStarted() override { note("started"); }
    void onAdsVideoReward() override { note("reward"); }
    void onAdsVideoClosed() override { note("closed"); }
    void onAdsVideoFailed() override { note("failed"); }
};

class AdsManagerTest : public vntest::EngineTest {
protected:
    // The host goes in before a test first calls ads(), because building the controller installs
    // the event callbacks. The track loops, so it cannot run out and be mistaken for a pause.
    void SetUp() override {
        EngineTest::SetUp();
        Host::setInstance(&host);
        const std::string music = writableDir() + "music.wav";
        ASSERT_TRUE(engine::FileSystem::writeFile(music, vntest::wavBytes(3.0)));
        ASSERT_NE(AudioManager::getInstance()->playBgm(music, true), -1);
    }
    static AdsManager& ads() { return *AdsManager::getInstance(); }
    static AudioState music() { return AudioEngine::shared().state(AudioManager::getInstance()->currentBgm().first); }

    vntest::TestHost host;
    // The setter takes shared ownership, hence the pointer; the reference below it must stay
    // second, because members are initialised in the order they are declared.
    std::shared_ptr<RecordingListener> listenerPtr = std::make_shared<RecordingListener>();
    RecordingListener& listener = *listenerPtr;
};

TEST_F(AdsManagerTest, ShowVideoAsksTheHostAgainAndShowsOnlyWhenReady) {
    ads().setAdsVideoListener(listenerPtr);
    ads().showVideo();
    EXPECT_EQ(host.count("showUnionVideo"), 0);
    EXPECT_TRUE(listener.events.empty());

    // No ready event is fired here, just the host's own answer changes, so the second call shows
    // that showVideo asks at the time of the call.
    host.videoReady = true;
    ads().showVideo();
    EXPECT_EQ(host.count("showUnionVideo"), 1);
}

TEST_F(AdsManagerTest, ListenerSetWhileAVideoIsLoadedHearsReadyAtOnce) {
    ads().setAdsVideoListener(listenerPtr);
    EXPECT_TRUE(listener.events.empty());
    host.videoReady = true;
    // With a video loaded, the setter itself delivers "ready" to the new listener. The host's
    // event below then adds the second entry.
    auto second = std::make_shared<RecordingListener>();
    ads().setAdsVideoListener(second);
    EXPECT_EQ(second->events, std::vector<std::string>{"ready"});
    EXPECT_TRUE(listener.events.empty());
    host.fireAdsVideoReady();  // the host's own ready goes to the current listener only
    EXPECT_EQ(second->events, (std::vector<std::string>{"ready", "ready"}));
}

TEST_F(AdsManagerTest, RewardedVideoPausesAudioAndResumesItBeforeTheCloseIsDelivered) {
    ads().setAdsVideoListener(listenerPtr);
    host.fireAdsVideoStarted();
    host.fireAdsVideoReward();
    EXPECT_TRUE(ads().isInterrupting());
    host.fireAdsVideoClosed();
    EXPECT_FALSE(ads().isInterrupting());
    // "closed playing" has no interrupting suffix: the flag was already down and the music running
    // again when the listener heard of the close.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"started paused interrupting", "reward paused interrupting",
                                                         "closed playing"}));
}

TEST_F(AdsManagerTest, FailedVideoEndsTheInterruptionButLeavesAudioPaused) {
    ads().setAdsVideoListener(listenerPtr);
    host.fireAdsVideoStarted();
    // A failure clears the flag as a close does but resumes nothing, so the listener records
    // "failed paused" where a close gives "closed playing".
    host.fireAdsVideoFailed();
    EXPECT_FALSE(ads().isInterrupting());
    EXPECT_EQ(music(), AudioState::Paused);
    AudioManager::getInstance()->resumeAll(false);  // the pause at the start was not resumable
    EXPECT_EQ(music(), AudioState::Paused);
    EXPECT_EQ(listener.events.back(), "failed paused");
}

TEST_F(AdsManagerTest, EventsWithoutListenerMoveOnlyTheFlagsAndTheAudio) {
    ads();  // construction installs the callbacks
    // The events run from ready to closed with no listener set, so delivery has to cope with its
    // absence while the flag and the music still change.
    host.fireAdsVideoReady();
    host.fireAdsVideoStarted();
    EXPECT_TRUE(ads().isVideoShowing());
    EXPECT_EQ(music(), AudioState::Paused);
    host.fireAdsVideoReward();
    host.fireAdsVideoClosed();
    EXPECT_FALSE(ads().isVideoShowing());
    EXPECT_EQ(music(), AudioState::Playing);
}

TEST_F(AdsManagerTest, InterstitialsAreNeverShownButTheirEventsCount) {
    ads().showInterstitial(true, false);
    ads().showInterstitial(false, true);
    EXPECT_TRUE(host.calls.empty());

    ads().setAdsVideoListener(listenerPtr);
    host.fireAdsInterstitialStarted();
    EXPECT_TRUE(ads().isInterrupting());
    EXPECT_EQ(music(), AudioState::Paused);
    host.fireAdsInterstitialClosed();
    EXPECT_FALSE(ads().isInterrupting());
    EXPECT_EQ(music(), AudioState::Playing);
    // The failing round comes last because it leaves the music paused, and the close above needs
    // to be seen bringing it back.
    host.fireAdsInterstitialStarted();
    host.fireAdsInterstitialFailed();
    EXPECT_FALSE(ads().isInterrupting());
    EXPECT_EQ(music(), AudioState::Paused);
    EXPECT_TRUE(listener.events.empty());  // interstitials never reach the video listener
}

TEST_F(AdsManagerTest, UnionSetUpGoesToTheHost) {
    ads().initUnion("111");
    ads().createInterstitialVideoUnion("222");
    ads().createVideoUnion("333");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"initUnion(111)", "createUnionInterstitialVideo(222)",
                                                    "createUnionVideo(333)"}));
}

TEST_F(AdsManagerTest, CrossPromotionLogsUnlessDialogAdsAndALaunchCountAreThere) {
    struct Case {
        bool dialogAds;
        int storedCounter;  // -2: nothing stored
        bool logs;
    };
    // The line is logged when dialog ads are off or the loaded count is exactly 0. With nothing
    // stored the counter reads -1, which is not 0, so {true, -2} stays silent like {true, 4},
    // while {true, 0} logs.
    const Case cases[] = {{false, -2, true}, {true, -2, false}, {true, 0, true}, {true, 4, false}, {false, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dialogAds) + " " + std::to_string(c.storedCounter));
        engine::KeyValueStore::resetForTests();
        DataManager::resetForTests();
        // The count is stored before the ads controller is reset, so that the instance built by
        // the next ads() call finds it.
        if (c.storedCounter != -2) DataManager::getInstance()->saveData(AdsManager::kLaunchCounterKey, c.storedCounter, true);
        AdsManager::resetForTests();
        EXPECT_EQ(ads().launchCounter(), c.storedCounter == -2 ? -1 : c.storedCounter);
        ads().setHasDialogAds(c.dialogAds);
        // The same message may remain from the previous case and would satisfy logged() wrongly.
        clearLog();
        ads().createCrossPromotionAd("https://example.com/");
        EXPECT_EQ(logged("AdsManager: createCrossPromotionAd return [DialogOff/LC0]"), c.logs);
        EXPECT_FALSE(ads().isCrossPromotionAdShowing());
    }
}

// Without a host (no JVM at all) nothing can be shown and nothing breaks.
using AdsManagerWithoutHost = vntest::EngineTest;

TEST_F(AdsManagerWithoutHost, QueriesAnswerFalseAndShowDoesNothing) {
    // The host is removed before the controller is rebuilt, so construction too has to manage
    // without one.
    Host::setInstance(nullptr);
    AdsManager::resetForTests();
    AdsManager& ads = *AdsManager::getInstance();
    ads.initUnion("1");
    ads.createVideoUnion("2");
    EXPECT_FALSE(ads.isVideoReady());
    ads.showVideo();
    auto listener = std::make_shared<RecordingListener>();
    ads.setAdsVideoListener(listener);
    EXPECT_TRUE(listener->events.empty());
    // Null is accepted as "no listener". The reset after it keeps the instance built without a
    // host from carrying over into the next test.
    ads.setAdsVideoListener(nullptr);
    AdsManager::resetForTests();
}

}  // namespace
