/*
 * Checks actions by stepping the director a known number of frames and reading the node
 * afterwards. The default frame is 1/60 s, so 30 frames make half a second and each expected value
 * follows from the elapsed time. The tests cover single tweens, sequences and repeats, and what
 * happens when an action stops, removes or outlasts its own node. Except where the test is about a
 * detached node, the node is added to the running scene, since actions do not advance outside it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/ProgressBar.h"
#include "engine/ProgressTo.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

using namespace engine;

TEST_F(HeadlessTest, TweensReachTheirEndOnTheFrameTheirTimeIsUp) {
    struct Case {
        const char* name;
        // A factory rather than a finished action, so each case builds its own when it runs; read
        // picks the property that this action changes.
        std::function<ActionPtr()> make;
        std::function<float(const Node&)> read;
        float half;
        float end;
    };
    const std::vector<Case> cases = {
        {"move to", [] { return MoveTo::create(0.5f, {100, 50}); }, [](const Node& n) { return n.position().x; }, 50, 100},
        {"move by", [] { return MoveBy::create(0.5f, {-40, 0}); }, [](const Node& n) { return n.position().x; }, -20, -40},
        {"scale to", [] { return ScaleTo::create(0.5f, 3.0f); }, [](const Node& n) { return n.scaleX(); }, 2, 3},
        {"fade out", [] { return FadeOut::create(0.5f); }, [](const Node& n) { return float(n.opacity()); }, 128, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        scene->addChild(node);
        node->runAction(c.make());
        frames(15);
        // Opacity halfway from 255 to 0 is 127.5, so the tolerance accepts either rounding.
        EXPECT_NEAR(c.read(*node), c.half, 1.0f);
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
        frames(15);  // 30 frames of 1/60 s: exactly the duration
        EXPECT_FLOAT_EQ(c.read(*node), c.end);
        // A finished action is taken off its node on the same frame that it reaches its end value.
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(HeadlessTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
    auto node = Node::create();
    scene->addChild(node);
    std::vector<int> firedAt;
    // Captured by reference and used as the loop counter below, so each callback records the
    // number of the frame it ran in.
    int frame = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { firedAt.push_back(frame); }),
                                     MoveBy::create(0.2f, {60, 0}), CallFunc::create([&] { firedAt.push_back(frame); })));
    // Frames of 0.075 s: the delay ends 0.05 s into frame 2 and the move gets that remainder.
    for (frame = 1; frame <= 2; ++frame) Director::instance().step(0.075f);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_EQ(firedAt[0], 2);
    // Two frames make 0.15 s; less the delay of 0.1 s that leaves 0.05 s of the 0.2 s move, a
    // quarter of 60, or 15.
    EXPECT_NEAR(node->position().x, 60.0f * 0.05f / 0.2f, 1e-3);
    for (frame = 3; frame <= 4; ++frame) Director::instance().step(0.075f);
    ASSERT_EQ(firedAt.size(), 2u);  // 0.3 s in total by frame 4
    EXPECT_EQ(firedAt[1], 4);
    EXPECT_FLOAT_EQ(node->position().x, 60.0f);
}

TEST_F(HeadlessTest, InstantStepsAfterADelayRunInTheSameFrame) {
    auto node = Node::create();
    scene->addChild(node);
    node->setVisible(false);
    node->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(), Place::create({7, 8})));
    // 29 frames are about 0.483 s, just short of the delay.
    frames(29);
    EXPECT_FALSE(node->isVisible());
    // The 30th frame ends the delay. Show and Place take no time, so both must run in that same
    // step instead of one frame each.
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->position(), Vec2(7, 8));
}

TEST_F(HeadlessTest, RepeatForeverRestartsItsSequence) {
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }))));
    frames(60);
    // 60 frames are 1 s, which holds four rounds of 0.25 s. The fourth call falls on the last
    // frame, so time lost at a restart would show up here.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    frames(60);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(HeadlessTest, EaseBackOutOvershootsThenSettles) {
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(EaseBackOut::create(MoveTo::create(1.0f, {100, 0})));
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The peak lies inside the movement, so it has to be sampled on every frame; the final
        // position alone would not show it.
        highest = std::max(highest, node->position().x);
    }
    EXPECT_GT(highest, 105.0f);  // about 110 at t = 0.6 with the usual overshoot
    EXPECT_FLOAT_EQ(node->position().x, 100.0f);
}

TEST_F(HeadlessTest, RemoveSelfReleasesTheNodeSafely) {
    std::weak_ptr<Node> weak;
    int after = 0;
    {
        // This local pointer ends with the block, leaving the node alive only through what the
        // engine holds; weak can then tell when that is let go.
        auto node = Node::create();
        weak = node;
        scene->addChild(node);
        node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
    }
    // Five frames are about 0.083 s, before the 0.1 s delay is over; two more bring it to about
    // 0.117 s, past the removal.
    frames(5);
    EXPECT_FALSE(weak.expired());
    frames(2);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(after, 0);  // cleanup stopped the rest of the sequence
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(HeadlessTest, ACallbackMayStopItsOwnNodesActions) {
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] {
                                                                ++calls;
                                                                // This stops the very sequence whose callback is
                                                                // running, so the engine must cope with its action
                                                                // list changing in the middle of a step.
                                                                node->stopAllActions();
                                                                node->runAction(MoveBy::create(1.0f, {10, 0}));
                                                            }),
                                                            DelayTime::create(0.1f))));
    frames(30);
    EXPECT_EQ(calls, 1);
    // The one action left is the new MoveBy: it lasts 1 s and only 0.5 s have passed. The repeat
    // is gone, so the callback ran once.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(HeadlessTest, ActionsWaitWhileTheirNodeIsOffTheScene) {
    auto node = Node::create();
    node->runAction(MoveBy::create(0.5f, {10, 0}));
    // A full second passes, twice the action's duration, yet the action neither moves the node nor
    // finishes; it stays attached and waits.
    frames(60);
    EXPECT_EQ(node->position().x, 0.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(HeadlessTest, FrameAnimationReturnsToTheOriginalPicture) {
    auto a = Texture::fromSurface("a", SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    auto b = Texture::fromSurface("b", SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    auto c = Texture::fromSurface("c", SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    auto sprite = Sprite::createWithTexture(a, "own.png");
    scene->addChild(sprite);
    // Two frames of 0.15 s each make one run last 0.3 s.
    auto animation = Animation::create(0.15f, true);
    animation->addFrame(SpriteFrame::wholeTexture(b, "b1.png"));
    animation->addFrame(SpriteFrame::wholeTexture(c, "b2.png"));
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    std::vector<std::string> seen;
    for (int i = 0; i < 36; ++i) {  // 0.6 s: two runs of 0.3 s
        frames(1);
        // Repeats of the same name are skipped, so the list holds picture changes and not one
        // entry per frame.
        if (seen.empty() || seen.back() != sprite->imageName()) seen.push_back(sprite->imageName());
    }
    // Two full runs give the first four names, and the last "b1.png" is the start of the third.
    // "own.png" is missing, so the original does not flash up between runs.
    const std::vector<std::string> expected = {"b1.png", "b2.png", "b1.png", "b2.png", "b1.png"};
    EXPECT_EQ(seen, expected);
    sprite->stopAllActions();
    EXPECT_EQ(sprite->imageName(), "own.png");
}

TEST_F(HeadlessTest, ProgressToMovesThePercentageFromWhereItIs) {
    auto bar = ProgressBar::create(Sprite::create());
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(ProgressTo::create(1.0f, 70));
    frames(30);
    // Halfway from 20 to 70 is 45; a tween starting at 0 would give 35.
    EXPECT_NEAR(bar->percentage(), 45.0f, 0.01f);
    frames(30);
    EXPECT_FLOAT_EQ(bar->percentage(), 70.0f);
}
