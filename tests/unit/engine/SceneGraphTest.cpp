/*
 * Checks the node tree: child order, ownership, enter and exit calls, and conversion between
 * coordinate spaces. Changes to the tree take effect at once, so most tests never step a frame.
 * Actions are different: they need frames, and they advance only while their node is in the
 * running scene.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Node.h"

using namespace engine;

namespace {
struct Probe : Node {
    // Not owned, and may be shared: several probes can add to one counter. Null means not counted.
    int* enters = nullptr;
    int* exits = nullptr;
    void didEnter() override { if (enters) ++*enters; }
    void willExit() override { if (exits) ++*exits; }
};
}  // namespace

TEST_F(HeadlessTest, ChildrenDrawInZOrderThenArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    parent->addChild(c, 5);
    parent->addChild(d, 0);
    // A reference to the parent's own list. The order should be b (-1), d (0), then a and c, which
    // tie at 5 and keep the order they were added in.
    const auto& kids = parent->children();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0], b);
    EXPECT_EQ(kids[1], d);
    EXPECT_EQ(kids[2], a);
    EXPECT_EQ(kids[3], c);
    // The z-order stays 5, yet the call still moves `a` behind its equals, giving b, d, c, a.
    parent->reorderChild(a.get(), 5);  // re-arrives after c
    EXPECT_EQ(parent->children()[3], a);
}

TEST_F(HeadlessTest, ParentOwnsChildrenAndRemovalReleasesThem) {
    auto parent = Node::create();
    std::weak_ptr<Node> weakChild;
    {
        // The inner scope drops the test's own pointer, so the parent is the only owner left and
        // the weak pointer shows when it lets go.
        auto child = Node::create();
        weakChild = child;
        parent->addChild(child, 0, 7);
    }
    ASSERT_FALSE(weakChild.expired());
    EXPECT_EQ(parent->childByTag(7), weakChild.lock().get());
    parent->removeChildByTag(7);
    EXPECT_TRUE(weakChild.expired());
    EXPECT_EQ(parent->childByTag(7), nullptr);
}

TEST_F(HeadlessTest, RemovalWithCleanupStopsActionsAndWithoutKeepsThem) {
    auto kept = Node::create();
    auto cleaned = Node::create();
    scene->addChild(kept);
    scene->addChild(cleaned);
    kept->runAction(MoveBy::create(1.0f, {100, 0}));
    cleaned->runAction(MoveBy::create(1.0f, {100, 0}));
    cleaned->schedule("t", 0.1f, [](float) {});
    // 6 frames are 0.1 s, a tenth of the move, so both actions are still unfinished when the nodes
    // are removed.
    frames(6);
    kept->removeFromParent(false);
    cleaned->removeFromParent(true);
    EXPECT_EQ(kept->numberOfRunningActions(), 1u);
    EXPECT_EQ(cleaned->numberOfRunningActions(), 0u);
    EXPECT_FALSE(cleaned->isScheduled("t"));
    // Off the scene nothing advances; back on it the kept move goes on from where it was.
    const float x = kept->position().x;
    frames(6);
    EXPECT_FLOAT_EQ(kept->position().x, x);
    scene->addChild(kept);
    // About 54 frames of the move remain; 60 are enough to finish it, and it must stop at 100
    // rather than overshoot.
    frames(60);
    EXPECT_NEAR(kept->position().x, 100.0f, 1e-3);
}

TEST_F(HeadlessTest, EnterAndExitFollowTheRunningScene) {
    int enters = 0, exits = 0;
    auto outer = std::make_shared<Probe>();
    auto inner = std::make_shared<Probe>();
    outer->enters = inner->enters = &enters;
    outer->exits = inner->exits = &exits;
    outer->addChild(inner);
    // The outer node is not in a running scene yet, so joining it enters nothing.
    EXPECT_EQ(enters, 0);
    scene->addChild(outer);
    // Both probes share the counter, so 2 means one call each: entering reaches the whole subtree.
    EXPECT_EQ(enters, 2);
    EXPECT_TRUE(inner->isRunning());
    scene->removeAllChildren();
    EXPECT_EQ(exits, 2);
    EXPECT_FALSE(inner->isRunning());
}

TEST_F(HeadlessTest, CoordinateConversionUsesPositionAnchorAndScale) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    auto child = Node::create();
    child->setContentSize({50, 20});
    child->setAnchor({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setScale(0.5f, 2.0f);
    parent->addChild(child);
    scene->addChild(parent);
    // Child's lower-left corner: 10 - 0.5*50*0.5 = -2.5, 10 - 0.5*20*2 = -10 in the parent.
    const Rect box = child->boundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, -2.5f);
    EXPECT_FLOAT_EQ(box.origin.y, -10.0f);
    EXPECT_FLOAT_EQ(box.size.width, 25.0f);
    EXPECT_FLOAT_EQ(box.size.height, 40.0f);
    const Vec2 world = child->convertToWorldSpace({0, 0});
    // World position is the parent's position plus its scale times the corner: 100 - 5 = 95 and
    // 200 - 20 = 180.
    EXPECT_FLOAT_EQ(world.x, 100 + 2 * -2.5f);
    EXPECT_FLOAT_EQ(world.y, 200 + 2 * -10.0f);
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0.0f, 1e-4);
    EXPECT_NEAR(back.y, 0.0f, 1e-4);
}

TEST_F(HeadlessTest, AddingANodeThatHasAParentIsRefused) {
    auto a = Node::create(), b = Node::create(), child = Node::create();
    a->addChild(child);
    // The refused call leaves both parents as they were. To move a node, remove it from its old
    // parent first.
    b->addChild(child);
    EXPECT_EQ(child->parent(), a.get());
    EXPECT_EQ(b->childCount(), 0u);
    EXPECT_TRUE(loggedContaining("already has a parent"));
}
