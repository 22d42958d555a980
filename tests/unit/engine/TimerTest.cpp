/*
 * Checks per-frame updates and keyed timers on nodes in a running scene. Time passes only when a
 * test steps the director, directly with a chosen length or through frames(), so the number of
 * calls can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"

using namespace engine;

namespace {
// Records the time passed to each update, so both the number of calls and their values can be
// checked.
struct Ticker : Node {
    std::vector<float> dts;
    void update(float dt) override { dts.push_back(dt); }
};
}  // namespace

TEST_F(HeadlessTest, UpdateRunsEveryFrameWithTheElapsedTime) {
    auto node = std::make_shared<Ticker>();
    node->scheduleUpdate();
    scene->addChild(node);
    Director::instance().step(0.02f);
    Director::instance().step(0.05f);
    ASSERT_EQ(node->dts.size(), 2u);
    EXPECT_FLOAT_EQ(node->dts[0], 0.02f);
    EXPECT_FLOAT_EQ(node->dts[1], 0.05f);
    node->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(node->dts.size(), 2u);
}

TEST_F(HeadlessTest, RepeatingTimerFiresOncePerIntervalEvenInLongFrames) {
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    // The callback gets the interval, not the length of the frame.
    node->schedule("beat", 0.5f, [&](float dt) { ++calls; EXPECT_FLOAT_EQ(dt, 0.5f); });
    frames(60);
    EXPECT_EQ(calls, 2);
    // 1.6 s holds three intervals of 0.5 s, so the timer catches up with three calls: 2 + 3 = 5.
    Director::instance().step(1.6f);  // three intervals pass in one frame
    EXPECT_EQ(calls, 5);
}

TEST_F(HeadlessTest, TimerWithRepeatCountAndDelayStops) {
    auto node = Node::create();
    scene->addChild(node);
    std::vector<int> at;
    int frame = 0;
    node->schedule("x", 0.1f, [&](float) { at.push_back(frame); }, 2, 0.5f);  // 3 runs in all
    // The callback reads frame by reference, so the loop must use the outer variable. With steps
    // of 0.05 s the 0.5 s delay ends at frame 10, and each 0.1 s interval takes two more.
    for (frame = 1; frame <= 120; ++frame) Director::instance().step(0.05f);
    EXPECT_EQ(at, (std::vector<int>{10, 12, 14}));
    EXPECT_FALSE(node->isScheduled("x"));
}

TEST_F(HeadlessTest, CancelledTimerIsNotCalledAgainEvenLaterInTheSameFrame) {
    auto node = Node::create();
    scene->addChild(node);
    int a = 0, b = 0;
    // An interval of 0 fires on each frame. Timer a comes first and cancels b before b's turn in
    // the very first frame.
    node->schedule("a", 0.0f, [&](float) { ++a; node->unschedule("b"); });
    node->schedule("b", 0.0f, [&](float) { ++b; });
    frames(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
}

TEST_F(HeadlessTest, ScheduleOnceAndReplacingAKey) {
    auto node = Node::create();
    scene->addChild(node);
    int first = 0, second = 0;
    node->scheduleOnce("k", 0.2f, [&](float) { ++first; });
    node->scheduleOnce("k", 0.3f, [&](float) { ++second; });  // replaces the first
    frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HeadlessTest, TimerThatRemovesItsNodeStopsSafely) {
    std::weak_ptr<Node> weak;
    int calls = 0;
    {
        auto node = Node::create();
        weak = node;
        scene->addChild(node);
        // The callback holds a raw pointer, since a shared one would let the node keep itself
        // alive through its own timer. Once the block ends, the scene's reference is what keeps
        // the node, and the callback gives that up while it is still running.
        node->schedule("bye", 0.0f, [&calls, raw = node.get()](float) {
            ++calls;
            raw->removeFromParent(true);
        });
    }
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
}
