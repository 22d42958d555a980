/*
 * Runs the game controller between a recording host, a recording services kit, a loopback server
 * for the registration and a URL handler that keeps what was opened. Calls on the controller are
 * judged by what these record; events go the other way, from the host's common callback or the
 * kit's listener through the controller to a Listeners object. The first game() call builds the
 * controller and makes host calls of its own, so tests that examine later calls clear host.calls
 * after it. Clock and locale are set before the call they are meant to influence.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Game.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/LocalizedString.h"
#include "GameEngine/PLUME.h"
#include "GameEngine/ServicesKit.h"
#include "GameEngine/Trillion.h"
#include "LoopbackServer.h"
#include "MainThreadPump.h"
#include "TestEnvironment.h"
#include "TestHost.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/net/UrlOpener.h"

namespace {

// A services kit that records what it is asked; signed out until told otherwise.
struct FakeKit : ServicesKit {
    bool signedIn = false;
    std::vector<std::string> calls;
    // Only records the request and leaves signedIn alone, so a controller call that triggers a
    // sign-in still finds the player signed out until the test changes the flag.
    void signIn() override { calls.push_back("signIn"); }
    void signOut() override { calls.push_back("signOut"); }
    bool isSignedIn() const override { return signedIn; }
    std::string accountId() const override { return signedIn ? "id-1" : ""; }
    std::string accountInfo(const std::string& field) const override { return signedIn ? "info-" + field : ""; }
    void submitScore(const std::string& board, int64_t score) override {
        calls.push_back("submitScore " + board + " " + std::to_string(score));
    }
    void requestPlayerScore(const std::string& board, int scope, int collection) override {
        calls.push_back("requestPlayerScore " + board + " " + std::to_string(scope) + " " + std::to_string(collection));
    }
    // The two numbers are not recorded, so the tests do not fix which ones the controller passes.
    void requestPlayerCenteredScores(const std::string& board, int, int) override {
        calls.push_back("requestPlayerCenteredScores " + board);
    }
    // The brackets make an empty board name visible, as in "showLeaderboard []".
    void showLeaderboard(const std::string& board) override { calls.push_back("showLeaderboard [" + board + "]"); }
    void unlockAchievement(const std::string& a) override { calls.push_back("unlockAchievement " + a); }
    void incrementAchievement(const std::string& a, int steps) override {
        calls.push_back("incrementAchievement " + a + " " + std::to_string(steps));
    }
    void showAchievements() override { calls.push_back("showAchievements"); }
    // Saving and loading leave no record; the cloud test feeds its results straight into the kit's
    // listener.
    void saveGame(const std::string&, const std::string&) override {}
    void loadGame(const std::string&) override {}
    void showReview(bool force) override { calls.push_back(std::string("showReview ") + (force ? "1" : "0")); }
    void showSignificantEventReview(bool force) override {
        calls.push_back(std::string("showSignificantEventReview ") + (force ? "1" : "0"));
    }
    void logIn() override { calls.push_back("logIn"); }
    void logOut() override { calls.push_back("logOut"); }
    bool isLoggedIn() const override { return false; }
};

// One object fills all four listener roles and writes to one list, so a test sees the order across
// the roles and notices an event that went to the wrong one.
struct Listeners : Game::CommonListener,
                   Game::GameCenterListener,
                   Game::SocialShareListener,
                   Game::StoreReviewListener {
    std::vector<std::string> heard;
    void onCommonCallback(const std::string& key, const std::string& value) override {
        heard.push_back("common " + key + " " + value);
    }
    void onConnectionStatusChanged(int status) override { heard.push_back("status " + std::to_string(status)); }
    void onPlayerScore(const std::string& board, int64_t score) override {
        heard.push_back("score " + board + " " + std::to_string(score));
    }
    // The key is the whole callback key and not just the board, as in "rank GameCenter_Rank_weekly
    // 12".
    void onRank(const std::string& key, int rank) override { heard.push_back("rank " + key + " " + std::to_string(rank)); }
    void onShared() override { heard.push_back("shared"); }
    void onNotShared() override { heard.push_back("not shared"); }
    void onReviewAccepted() override { heard.push_back("review accepted"); }
    void onReviewDismissed() override { heard.push_back("review dismissed"); }
};

class GameTest : public vntest::EngineTest {
protected:
    // Everything here has to be in place before a test first calls game(), because building the
    // controller already uses the host, the kit and the registration endpoint. The locale is fixed
    // so that texts and language codes do not depend on the machine. The server answers with user
    // id 4, which the registration stores as the device id.
    void SetUp() override {
        EngineTest::SetUp();
        setenv("LC_ALL", "en_US.UTF-8", 1);
        Host::setInstance(&host);
        ServicesKit::setShared(&kit);
        server.setReply(200, R"({"USERID":4})");
        PLUME::setEndpointForTests(server.url("/plume"));
        // Reports success without opening anything and keeps the address for the test to compare.
        engine::UrlOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    static Game& game() { return *Game::getInstance(); }

    vntest::TestHost host;
    FakeKit kit;
    vntest::LoopbackServer server;
    std::shared_ptr<Listeners> listenersPtr = std::make_shared<Listeners>();
    Listeners& listeners = *listenersPtr;
    std::vector<std::string> opened;
};

TEST_F(GameTest, CreationRecordsMetricsAndSetsUpTheServicesInOrderOnce) {
    // The view must exist before the controller is built, since its sizes are logged during
    // creation.
    ASSERT_TRUE(engine::Director::instance().useOffscreenView(720, 1280));
    game();
    EXPECT_TRUE(logged("Game: screen size 720.0 x 1280.0, frame size 720.0 x 1280.0"));
    const std::vector<std::string> expected = {
        "initLoadingIndicator()",
        "initGameShare()",
        "setGameShareInfo(Title|Desc|https://velvetnote.example/|share.png)",
        std::string("initUnion(") + settings::kAdsAppId + ")",
        std::string("createUnionInterstitialVideo(") + settings::kAdsInterstitialVideoUnit + ")",
        std::string("createUnionVideo(") + settings::kAdsRewardedVideoUnit + ")",
        "setCommonCallback()",
    };
    // The list is compared whole, so an added, missing or reordered host call fails the test.
    EXPECT_EQ(host.calls, expected);
    // The log-in has been started, but its reply is not handled until the main thread is pumped
    // further down.
    EXPECT_TRUE(PLUME::getInstance()->isInFlight());
    EXPECT_TRUE(loggedContaining("PLUME: logIn post data pn=com.lanternfish.velvetnote&"));
    EXPECT_EQ(kit.listener(), &game());
    ASSERT_NE(game().getTrillion(), nullptr);

    game().init();  // a second initialisation does nothing
    EXPECT_EQ(host.calls.size(), expected.size());
    ASSERT_TRUE(vntest::pumpUntil([] { return PLUME::getInstance()->isRegistered(); }));
    // A single request after both initialisations shows that the second one did not register
    // again.
    EXPECT_EQ(server.requests().size(), 1u);

    // Resetting must also detach the controller from the kit, which would otherwise keep pointing
    // at an object that is gone.
    Game::resetForTests();
    EXPECT_EQ(kit.listener(), nullptr);
}

TEST_F(GameTest, ModesHaveNamesAndPredicates) {
    struct Case {
        int value;
        const char* name;
        bool debug, cheat, hint;
    };
    // Mode 2 answers yes to both debug and cheat. Mode 7 lies outside the named ones and must give
    // "Unknown" with every predicate false.
    const Case cases[] = {{0, "Cheat", false, true, false},  {1, "Debug", true, false, false},
                          {2, "Debug & Cheat", true, true, false}, {3, "Hint", false, false, true},
                          {4, "Release", false, false, false}, {7, "Unknown", false, false, false}};
    // A fresh controller starts in mode 5, a value that the table does not cover.
    EXPECT_EQ(static_cast<int>(game().getMode()), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is compared whole below, so lines from creation or from the previous case have
        // to go first.
        clearLog();
        game().setMode(static_cast<GameMode>(c.value));
        EXPECT_EQ(logLines(), std::vector<std::string>{std::string("Game mode set to ") + c.name});
        EXPECT_EQ(game().isDebugMode(), c.debug);
        EXPECT_EQ(game().isCheatMode(), c.cheat);
        EXPECT_EQ(game().isHintMode(), c.hint);
    }
}

TEST_F(GameTest, LanguageCodeFollowsTheDeviceLanguage) {
    // The region counts as well as the language: zh_TW gives "cn" while zh_CN falls back to "en",
    // as French and the plain C locale do.
    const std::pair<const char*, const char*> cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"zh_TW.UTF-8", "cn"}, {"zh_CN.UTF-8", "en"}, {"fr_FR.UTF-8", "en"}, {"C", "en"}};
    for (const auto& [locale, code] : cases) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(Game::getLanguage(), code) << locale;
    }
}

TEST_F(GameTest, IdleScoreIsCaughtUpForTheTimeAwayAndSaved) {
    const int64_t now = engine::Clock::now();
    // Puts the last visit 5 * 3600 + 17 = 18017 seconds back. The extra 17 keeps it from being a
    // whole number of hours, so a lost remainder would show in the score.
    DataManager::getInstance()->saveData("TRILLION_KEY_LOCAL_TIME", static_cast<int>(now - 5 * 3600 - 17), true);
    // A separate instance reads the time away and the rate first, because building the controller
    // replaces the stored time with the present one.
    Trillion probe;
    probe.init();
    const int away = probe.loadLocalTime();
    ASSERT_GT(away, 3600);  // more than one chunk
    const int64_t rate = probe.getTotalProduceRate();
    ASSERT_GT(rate, 0);

    game();
    // The score starts from nothing, so it must be exactly rate times seconds; catching up in
    // chunks may neither lose a second nor count one twice.
    EXPECT_EQ(game().getTrillion()->score(), rate * away);
    EXPECT_EQ(DataManager::getInstance()->loadData("TRILLION_KEY_LOCAL_TIME", 0, true), static_cast<int>(now));
    EXPECT_EQ(DataManager::getInstance()->loadData("TRILLION_KEY_SCORE", std::string("0"), true),
              std::to_string(rate * away));
}

TEST_F(GameTest, CommonCallbackRoutesSharesRanksAndTheRest) {
    Game::onCommonCallback("GameShare", "1");  // no controller yet: only the log line
    EXPECT_TRUE(logged("Game: onCommonCallback GameShare 1"));
    game();
    // The controller exists now but has no listeners, so the same event must pass without reaching
    // anyone.
    Game::onCommonCallback("GameShare", "1");
    EXPECT_TRUE(listeners.heard.empty());

    game().setSocialShareListener(listenersPtr);
    game().setGameCenterListener(listenersPtr);
    game().setCommonListener(listenersPtr);
    // Keys are matched by how they begin: GameShare_Twitter still counts as a share and
    // GameCenter_Rank_weekly as a rank. A share value of 1 means shared and 0 not shared. The rank
    // text "junk" is no number and arrives as 0. A key that fits neither group goes to the common
    // listener with its value unchanged.
    const std::pair<const char*, const char*> calls[] = {
        {"GameShare", "1"}, {"GameShare_Twitter", "0"}, {"GameCenter_Rank_weekly", "12"},
        {"GameCenter_Rank", "junk"}, {"Other", "x y"}};
    // The host's natives end in the installed callback.
    for (const auto& [key, value] : calls) host.fireCommonCallback(key, value);
    EXPECT_EQ(listeners.heard, (std::vector<std::string>{"shared", "not shared", "rank GameCenter_Rank_weekly 12",
                                                         "rank GameCenter_Rank 0", "common Other x y"}));
    EXPECT_TRUE(logged("Game: onCommonCallback Other x y"));
}

TEST_F(GameTest, ShareCapCapturesTheScreenAndSharesIt) {
    ASSERT_TRUE(engine::Director::instance().useOffscreenView(320, 480));
    engine::Director::instance().runWithScene(engine::Scene::create());
    game();
    host.calls.clear();
    game().shareCap();
    // The capture finishes while a frame is drawn and not inside shareCap, so up to three frames
    // are stepped until the host is called.
    for (int i = 0; i < 3 && host.calls.empty(); ++i) engine::Director::instance().step(1.0f / 60.0f);
    // The share info must reach the host before the share dialog is shown, so it is calls[0] and
    // is compared in full below.
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1], "showGameShare()");
    EXPECT_TRUE(logged("Capture screen succeed."));

    const std::string image = writableDir() + Game::kCaptureFile;
    EXPECT_TRUE(engine::FileSystem::exists(image));
    const std::string tail = "\n" + LocalizedString("SHARE_APP") + LocalizedString("TEXT_APP_NAME") + "\n" +
                             LocalizedString("SHARE_DESC_END");
    // The description is one of four texts, so a match with any of them will do; the rest of the
    // string has to be identical.
    bool oneOfFour = false;
    for (int v = 1; v <= 4; ++v) {
        const std::string info = "setGameShareInfo(" + LocalizedString("TEXT_APP_NAME") + "|" +
                                 LocalizedString("SHARE_DESC_" + std::to_string(v)) + tail + "|" +
                                 LocalizedString("SHARE_URL_AND") + "|" + image + ")";
        oneOfFour = oneOfFour || host.calls[0] == info;
    }
    EXPECT_TRUE(oneOfFour) << host.calls[0];
}

TEST_F(GameTest, ShareCapWithoutAViewSharesNothing) {
    game();
    host.calls.clear();
    game().shareCap();
    // Gives a late callback time to run, so that an empty call list means nothing was shared and
    // not that the check came too early.
    vntest::pumpFor(0.05);
    EXPECT_TRUE(logged("Capture screen failed."));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GameTest, PromotionShowsAtMostThreeTimesAtGrowingIntervals) {
    game();
    host.calls.clear();
    const int64_t start = engine::Clock::now();
    struct Step {
        int64_t at;  // seconds after the first return
        bool shows;
        int countAfter;
    };
    // The first return only stores the time. Each later wait is measured from the last showing:
    // the second needs 172800 seconds, so 172799 is refused, and the third needs 259200 more. Once
    // the count is 3 nothing shows, even after another 999999 seconds, which is over eleven days.
    const Step steps[] = {
        {0, false, 0},                          // starts the clock
        {23 * 3600, false, 0},                  // not a day yet
        {25 * 3600, true, 1},                   // first showing
        {25 * 3600 + 172799, false, 1},         // second needs two days
        {25 * 3600 + 172800, true, 2},
        {25 * 3600 + 172800 + 259200, true, 3},  // third after three days
        {25 * 3600 + 172800 + 259200 + 999999, false, 3},
    };
    const std::string dialog = "showDialogAds(Lanternfish|" + LocalizedString("TEXT_SOCIAL_MEDIA_PROMOTION_MESSAGE") +
                               "|" + LocalizedString("TEXT_CANCEL") + "|OK|" + LocalizedString("LINK_FB") + ")";
    int shown = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        // The steps are offsets from the start and not from one another, so the clock is set
        // outright.
        engine::Clock::setNow(start + s.at);
        game().showSocialMediaPromotion();
        if (s.shows) ++shown;
        // Has to stop the test on a mismatch, because calls.back() below needs at least one call.
        ASSERT_EQ(host.count("showDialogAds"), shown);
        if (s.shows) {
            EXPECT_EQ(host.calls.back(), dialog);
        }
        engine::KeyValueStore::closeShared();  // stored and flushed directly, not enciphered
        EXPECT_EQ(engine::KeyValueStore::shared().getInt(Game::kPromotionCountKey, 0), s.countAfter);
    }
    // A refused return leaves the stored time alone: it is still that of the third showing, not of
    // the last step.
    EXPECT_EQ(engine::KeyValueStore::shared().getInt(Game::kPromotionTimeKey, 0),
              static_cast<int>(start + 25 * 3600 + 172800 + 259200));
}

TEST_F(GameTest, PromotionNeverShowsOnAJapaneseDevice) {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    game();
    host.calls.clear();
    // The returns lie five days apart, longer than the longest wait of three days, so the
    // intervals cannot be what holds the dialog back. The missing time key shows that the language
    // is checked before the clock is started.
    for (int day = 0; day < 10; ++day) {
        engine::Clock::advance(5 * 86400);
        game().showSocialMediaPromotion();
    }
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(engine::KeyValueStore::shared().has(Game::kPromotionTimeKey));
}

TEST_F(GameTest, ReviewOpensTheStorePageWithTheEncodedPackageName) {
    game().setStoreReviewListener(listenersPtr);
    // Left unencoded, the & would end the id parameter and begin a new one named x, so the address
    // must carry %26 and %3D instead.
    host.packageName = "com.lanternfish.velvetnote&x=1";
    game().review();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string(settings::kStoreHost) + "/store/apps/details?id=com.lanternfish.velvetnote%26x%3D1");
    EXPECT_EQ(listeners.heard, std::vector<std::string>{"review accepted"});

    // The China release opens a fixed page, into which the package name does not enter.
    host.chinaRelease = true;
    game().review();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], settings::kStorePageChina);
}

TEST_F(GameTest, YesNoDialogPassesItsTextsUnchanged) {
    // The ampersand, the tag and the Japanese labels would reveal any escaping or re-encoding on
    // the way to the host.
    game().showYNDialog("T", "M & <b>", "はい", "いいえ");
    EXPECT_EQ(host.calls.back(), "showYNDialog(T|M & <b>|はい|いいえ)");
}

TEST_F(GameTest, ServicesKitWrappersSignInFirstWhereThePlayerIsNeeded) {
    // While the player is signed out, each of these three becomes a sign-in and the request itself
    // is not sent to the kit.
    game().retrieveScore("weekly", 1, 2);
    game().showLeaderboard("weekly", false);
    game().showAchievements();
    EXPECT_EQ(kit.calls, (std::vector<std::string>{"signIn", "signIn", "signIn"}));

    kit.calls.clear();
    kit.signedIn = true;
    game().getLeaderboardScore("weekly", 1, 2);
    game().showLeaderboard("weekly", false);
    // With the flag true the board name is dropped and the kit is given an empty one, recorded as
    // "showLeaderboard []".
    game().showLeaderboard("weekly", true);
    game().showAchievements();
    game().postLeaderboardScore("weekly", 99);
    game().getLeaderboardRanking("weekly");
    game().incrementAchievement("a1", 3);
    game().showSignificantEventReview(true);
    EXPECT_EQ(kit.calls, (std::vector<std::string>{"requestPlayerScore weekly 1 2", "showLeaderboard [weekly]",
                                                   "showLeaderboard []", "showAchievements", "submitScore weekly 99",
                                                   "requestPlayerCenteredScores weekly", "incrementAchievement a1 3",
                                                   "showSignificantEventReview 1"}));
    EXPECT_EQ(game().getGameCenterAccountInfo("name"), "info-name");

    // A cancelled sign-in stops further sign-ins in this run; every status is passed on.
    game().setGameCenterListener(listenersPtr);
    kit.calls.clear();
    // After status 1000 the sign-in goes through; after 1002 the direct call and the one
    // retrieveScore would make are both held back. That leaves one recorded signIn for three
    // attempts.
    kit.listener()->onConnectionStatusChanged(1000);
    game().signInGameCenter();
    kit.listener()->onConnectionStatusChanged(1002);
    game().signInGameCenter();
    // Signed out again, so that retrieveScore would need a sign-in; otherwise it would send its
    // request and prove nothing about the block.
    kit.signedIn = false;
    game().retrieveScore("weekly", 0, 0);
    EXPECT_EQ(kit.calls, std::vector<std::string>{"signIn"});
    EXPECT_EQ(listeners.heard, (std::vector<std::string>{"status 1000", "status 1002"}));
    game().logInFacebook();
    EXPECT_FALSE(game().isLoggedInFacebook());
    EXPECT_EQ(kit.calls.size(), 1u);  // social login never reaches the kit
}

TEST_F(GameTest, PlayerCenteredScoresGiveARankOnlyForOneEntry) {
    // Building the controller here is also what gives the kit the listener that the loop below
    // calls directly.
    game().setGameCenterListener(listenersPtr);
    // A rank comes out only of an array with exactly one entry that has a "rank". Two entries, a
    // missing rank, a bare object and an empty array give nothing, marked by nullptr. The key
    // heard is GameCenter_Rank_ followed by the board name.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"rank":7,"score":100}])", "rank GameCenter_Rank_weekly 7"},
        {R"([{"rank":7},{"rank":8}])", nullptr},
        {R"([{"score":1}])", nullptr},
        {R"({"rank":7})", nullptr},
        {"[]", nullptr},
    };
    for (const auto& [json, heard] : cases) {
        SCOPED_TRACE(json);
        listeners.heard.clear();
        kit.listener()->onPlayerCenteredScores("weekly", 0, 0, json);
        EXPECT_EQ(listeners.heard, heard ? std::vector<std::string>{heard} : std::vector<std::string>{});
    }
    // This is not JSON at all, which is logged as a parse failure instead of being passed over as
    // a reply of the wrong shape.
    kit.listener()->onPlayerCenteredScores("weekly", 0, 0, "rank: 7");
    EXPECT_TRUE(logged("Game: onPlayerCenteredScores parse json object failed."));
    // A reply nested far deeper than any score list is refused at the parse instead of
    // overflowing the stack in a recursive one.
    clearLog();
    kit.listener()->onPlayerCenteredScores("weekly", 0, 0, std::string(100000, '['));
    EXPECT_TRUE(logged("Game: onPlayerCenteredScores parse json object failed."));
    EXPECT_TRUE(listeners.heard.empty());
}

TEST_F(GameTest, CloudResultsReachTheSavedDataAndReviewAnswersTheListener) {
    game().setStoreReviewListener(listenersPtr);
    kit.listener()->onCloudSaveResult(false, "quota");
    EXPECT_TRUE(logged("Game: Cloud save failed. Error quota"));
    // Both outcomes append the error text, so a success with an empty error ends in "Error " and a
    // space.
    kit.listener()->onCloudSaveResult(true, "");
    EXPECT_TRUE(logged("Game: Cloud save success. Error "));

    // A non-empty error makes the controller discard the data, although the JSON beside it is well
    // formed.
    kit.listener()->onCloudDataLoaded(R"({"k":"v"})", "offline");
    // IsObject is asked first because HasMember may only be called on an object, and the document
    // need not be one yet.
    EXPECT_FALSE(DataManager::getInstance()->cloudDocument().IsObject() &&
                 DataManager::getInstance()->cloudDocument().HasMember("k"));
    kit.listener()->onCloudDataLoaded(R"({"k":"v"})", "");
    ASSERT_TRUE(DataManager::getInstance()->cloudDocument().IsObject());
    EXPECT_TRUE(DataManager::getInstance()->cloudDocument().HasMember("k"));

    // Four events give three entries: showing the alert tells the listener nothing, a rating
    // counts as accepted, and both declining and asking to be reminded later count as dismissed.
    kit.listener()->onReviewDisplayAlert();
    kit.listener()->onReviewRated();
    kit.listener()->onReviewDeclined();
    kit.listener()->onReviewRemindLater();
    EXPECT_EQ(listeners.heard, (std::vector<std::string>{"review accepted", "review dismissed", "review dismissed"}));
}

// No JVM and no test host: every host call falls back to its neutral value.
TEST_F(GameTest, WithoutAHostTheControllerStillRuns) {
    // The fixture has already installed its host, so it is taken out, and the ads controller
    // dropped, before game() builds anything on them.
    Host::setInstance(nullptr);
    AdsManager::resetForTests();
    game();
    EXPECT_TRUE(game().isInitialized());
    // The fields that the host would supply are empty, while the language still comes from the
    // locale set in SetUp.
    EXPECT_TRUE(logged("PLUME: logIn post data pn=&pv=&ov=&lang=en&model=&json=1"));
    game().review();
    ASSERT_EQ(opened.size(), 1u);
    // The store page still opens, with an empty id in place of the package name.
    EXPECT_EQ(opened[0], std::string(settings::kStoreHost) + "/store/apps/details?id=");
    engine::Clock::advance(100000);
    game().showSocialMediaPromotion();
    AdsManager::getInstance()->showVideo();
    EXPECT_FALSE(AdsManager::getInstance()->isVideoReady());
    ASSERT_TRUE(vntest::pumpUntil([] { return !PLUME::getInstance()->isInFlight(); }));
    // Registration works without the host: the id 4 from the server's reply ends up in the store.
    EXPECT_EQ(engine::KeyValueStore::shared().getInt(PLUME::kDeviceIdKey, 0), 4);
}

}  // namespace
