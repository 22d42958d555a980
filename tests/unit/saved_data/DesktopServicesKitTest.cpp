/*
 * Checks that DesktopServicesKit answers requests through its listener only when the main-thread
 * queue is drained, not during the call. The recorder turns each callback into one line of text,
 * so a test can compare the results and their order in a single step. The fixture registers its
 * kit as the shared one for the length of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/DesktopServicesKit.h"
#include "TestEnvironment.h"
#include "engine/MainThreadQueue.h"

namespace {

struct Recorder : ServicesKitListener {
    void onConnectionStatusChanged(int status) override { events.push_back("status " + std::to_string(status)); }
    void onScoreSubmitted(const std::string& board, int64_t score, bool ok) override {
        events.push_back("submitted " + board + " " + std::to_string(score) + (ok ? " ok" : " failed"));
    }
    void onPlayerScore(const std::string& board, int64_t score) override {
        events.push_back("score " + board + " " + std::to_string(score));
    }
    // The two unnamed numbers are left out of the recorded line, so no test here checks them.
    void onPlayerCenteredScores(const std::string& board, int, int, const std::string& json) override {
        events.push_back("ranking " + board + " " + json);
    }
    void onAchievementUnlocked(const std::string& name, bool fresh) override {
        events.push_back("unlocked " + name + (fresh ? " new" : " again"));
    }
    void onIncrementalAchievementStep(const std::string& name, int steps) override {
        events.push_back("steps " + name + " " + std::to_string(steps));
    }
    void onReviewDisplayAlert() override { events.push_back("review"); }
    void onSocialLogin(bool ok, const std::string&) override { events.push_back(ok ? "login ok" : "login failed"); }
    std::vector<std::string> events;
};

class DesktopServicesKitTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ServicesKit::setShared(&kit);
        kit.setListener(&recorder);
    }
    void TearDown() override {
        // The kit is a member of the fixture and is registered by plain pointer, so it must be
        // unregistered before the fixture is destroyed.
        ServicesKit::setShared(nullptr);
        EngineTest::TearDown();
    }
    DesktopServicesKit kit;
    Recorder recorder;
};

TEST_F(DesktopServicesKitTest, ResultsArriveOnTheNextDrainInOrder) {
    kit.signIn();
    kit.submitScore("best", 40);
    kit.submitScore("best", 25);
    kit.requestPlayerScore("best", 0, 0);
    kit.requestPlayerCenteredScores("best", 2, 0);
    kit.unlockAchievement("first");
    kit.unlockAchievement("first");
    kit.incrementAchievement("talks", 2);
    kit.incrementAchievement("talks", 3);
    kit.showReview(false);
    kit.logIn();
    // The sign-in state and account id change at once, while the callbacks wait for the drain.
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(kit.isSignedIn());
    EXPECT_FALSE(kit.accountId().empty());

    engine::MainThreadQueue::drain();
    // The lower score 25 is accepted, but the player's score stays at the best, 40. A second
    // unlock is reported as "again", and steps are reported as a running total: 2, then 2 + 3 = 5.
    // Logging in fails on this kit.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "status 1000", "submitted best 40 ok", "submitted best 25 ok", "score best 40",
                                   "ranking best [{\"rank\":1,\"score\":40}]", "unlocked first new",
                                   "unlocked first again", "steps talks 2", "steps talks 5", "review",
                                   "login failed"}));
}

TEST_F(DesktopServicesKitTest, ResultsWithoutAListenerAreDropped) {
    kit.signIn();
    // The listener is looked up on delivery, not on request. The sign-in result is therefore lost
    // at the first drain and is not held for the listener set later, which sees only the sign-out
    // status.
    kit.setListener(nullptr);
    engine::MainThreadQueue::drain();
    kit.signOut();
    kit.setListener(&recorder);
    engine::MainThreadQueue::drain();
    EXPECT_EQ(recorder.events, std::vector<std::string>{"status 1001"});
    EXPECT_FALSE(kit.isSignedIn());
    EXPECT_EQ(kit.accountId(), "");
}

TEST_F(DesktopServicesKitTest, ResultsOfADestroyedKitAreDropped) {
    {
        // The kit dies while its result is still queued, and the recorder outlives it. The drain
        // must notice that the kit is gone and drop the result instead of calling through it.
        DesktopServicesKit shortLived;
        shortLived.setListener(&recorder);
        shortLived.signIn();
    }
    engine::MainThreadQueue::drain();
    EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
