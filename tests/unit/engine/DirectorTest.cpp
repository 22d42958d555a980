/*
 * Steps a headless director by hand and checks what a single frame does: when a requested scene
 * takes over, what runs ahead of node updates, how long transitions last, and what stopping or
 * ending the run leaves behind. Order is observed through a journal, a vector of strings that
 * nodes append to from their callbacks. The vector is a local of the test while the node may stay
 * in the running scene until teardown, so such tests clear the node's pointer before they return.
 * The view policy test needs no director and builds its own views.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/MainThreadQueue.h"
#include "engine/Node.h"

using namespace engine;

namespace {
struct Journaling : Node {
    // Not owned. Null turns recording off, which keeps a late willExit from writing into a vector
    // that is gone.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void update(float) override { if (journal) journal->push_back(name + ":update"); }
    void didEnter() override { if (journal) journal->push_back(name + ":enter"); }
    void willExit() override { if (journal) journal->push_back(name + ":exit"); }
};
}  // namespace

TEST_F(HeadlessTest, SceneChangesWaitForTheNextFrame) {
    auto next = Scene::create();
    Director::instance().replaceScene(next);
    EXPECT_EQ(Director::instance().runningScene(), scene.get());
    frames(1);
    EXPECT_EQ(Director::instance().runningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());
}

TEST_F(HeadlessTest, MainThreadQueueIsDrainedBeforeUpdates) {
    std::vector<std::string> journal;
    auto node = std::make_shared<Journaling>();
    node->journal = &journal;
    node->name = "n";
    node->scheduleUpdate();
    scene->addChild(node);
    // Adding to a running scene records "n:enter" at once; clearing leaves only what the frame
    // itself does.
    journal.clear();
    MainThreadQueue::post([&] { journal.push_back("posted"); });
    frames(1);
    const std::vector<std::string> expected = {"posted", "n:update"};
    EXPECT_EQ(journal, expected);
    node->journal = nullptr;
}

TEST_F(HeadlessTest, FadeAndSlideTransitionsEndAfterTheirDuration) {
    // Both rounds share one director, so the scene left by the slide is the `next` of the fade
    // round.
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "fade" : "slide");
        std::vector<std::string> journal;
        auto next = Scene::create();
        auto probe = std::make_shared<Journaling>();
        probe->journal = &journal;
        probe->name = "next";
        next->addChild(probe);
        // Held here so it can be asked after the director let it go.
        auto old = std::static_pointer_cast<Scene>(Director::instance().runningScene()->shared_from_this());
        if (kind == 0) Director::instance().replaceSceneWithFade(next, 0.5f);
        else Director::instance().replaceSceneWithSlideInFromLeft(next, 0.5f);
        // One frame is enough for the new scene to enter, and the old one must still be running:
        // both are live during a transition.
        frames(1);
        EXPECT_TRUE(Director::instance().isInTransition());
        EXPECT_EQ(journal, std::vector<std::string>{"next:enter"});
        EXPECT_TRUE(old->isRunning());
        // 1 + 29 = 30 frames of 1/60 s make 0.5 s, so the frame that began the transition counts
        // toward its duration.
        frames(29);  // 0.5 s from the first frame of the transition
        EXPECT_FALSE(Director::instance().isInTransition());
        EXPECT_EQ(Director::instance().runningScene(), next.get());
        EXPECT_FALSE(old->isRunning());
        probe->journal = nullptr;
    }
}

TEST_F(HeadlessTest, StoppedFrameLoopRunsNothing) {
    auto node = std::make_shared<Journaling>();
    std::vector<std::string> journal;
    node->journal = &journal;
    node->name = "n";
    node->scheduleUpdate();
    scene->addChild(node);
    journal.clear();
    Director::instance().stopAnimation();
    const auto before = Director::instance().frameCount();
    frames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Director::instance().frameCount(), before);
    Director::instance().startAnimation();
    // Exactly one update is expected: the five steps made while stopped are not caught up later.
    frames(1);
    EXPECT_EQ(journal.size(), 1u);
    node->journal = nullptr;
}

TEST(ViewPolicy, VisibleSizeFollowsThePolicy) {
    struct Case {
        int w, h;
        ResolutionPolicy policy;
        Size visible;
        float scale;
    };
    // The fixed side sets the scale and the other side follows. FixedWidth at 1080x1920 gives 1080
    // / 640 = 1.6875 and a visible height of about 1137.8; FixedHeight at 1536x2048 gives 2048 /
    // 960 = 2.133 and a visible width of 720.
    const Case cases[] = {
        {1080, 1920, ResolutionPolicy::FixedWidth, {640, 1920.0f * 640 / 1080}, 1080.0f / 640},
        {1536, 2048, ResolutionPolicy::FixedHeight, {1536.0f * 960 / 2048, 960}, 2048.0f / 960},
        {640, 960, ResolutionPolicy::FixedWidth, {640, 960}, 1.0f},
    };
    for (const auto& c : cases) {
        auto view = View::createOffscreen(c.w, c.h);
        ASSERT_TRUE(view);
        view->setDesignResolution({640, 960}, c.policy);
        EXPECT_NEAR(view->visibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(view->visibleSize().height, c.visible.height, 1e-3);
        EXPECT_FLOAT_EQ(view->scale(), c.scale);
        EXPECT_EQ(view->visibleOrigin(), Vec2(0, 0));
        // The top-left pixel is the top of the visible area.
        const Vec2 topLeft = view->frameToDesign({0, 0});
        // Frame y grows downward and design y upward, so pixel row 0 maps to the full visible
        // height.
        EXPECT_NEAR(topLeft.y, c.visible.height, 1e-3);
    }
}

TEST_F(HeadlessTest, EndingTheRunLetsTheSceneLeaveAndClosesTheViewButKeepsSettings) {
    std::vector<std::string> journal;
    auto node = std::make_shared<Journaling>();
    node->journal = &journal;
    node->name = "screen";
    scene->addChild(node);
    Director::instance().setAnimationInterval(1.0 / 30.0);
    Director::instance().end();
    // No frame is stepped in between, so the exit has to come from end() itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"screen:enter", "screen:exit"}));
    EXPECT_EQ(Director::instance().runningScene(), nullptr);
    EXPECT_EQ(Director::instance().view(), nullptr);
    EXPECT_DOUBLE_EQ(Director::instance().animationInterval(), 1.0 / 30.0);  // not a test reset
}
