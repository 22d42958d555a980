/*
 * Sends synthetic touches and pointer events through a headless scene and checks who hears them,
 * in what order and with which locations. In the delivery tests listeners append their name and
 * event to a journal local to the test, so a vector comparison covers the order of calls as well
 * as calls that must not happen. A listener's answer to the began event decides whether it gets
 * the later events of that touch, and its swallow flag decides whether listeners behind it are
 * asked. The last test drives the director directly and measures time by its steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/TouchListener.h"
#include "engine/testing/EngineTesting.h"

using namespace engine;
namespace et = engine::testing;

namespace {
// A listener that writes "<name>:<event>" to a shared journal.
std::shared_ptr<TouchListener> journaling(std::vector<std::string>& journal, const std::string& name, bool claim,
                                          bool swallow) {
    auto l = TouchListener::create();
    l->swallowTouches = swallow;
    // The journal is captured by reference and must outlive the listener, while the name and the
    // claim are copied because the helper's arguments are gone when touches arrive.
    l->onBegan = [&journal, name, claim](const Touch&) { journal.push_back(name + ":began"); return claim; };
    l->onMoved = [&journal, name](const Touch&) { journal.push_back(name + ":moved"); };
    l->onEnded = [&journal, name](const Touch&) { journal.push_back(name + ":ended"); };
    l->onCancelled = [&journal, name](const Touch&) { journal.push_back(name + ":cancelled"); };
    return l;
}
}  // namespace

TEST_F(HeadlessTest, FrontMostListenerIsAskedFirstAndSwallowingHidesTheTouch) {
    std::vector<std::string> journal;
    auto back = Node::create(), middle = Node::create(), front = Node::create();
    // The nodes are added in an order that differs from their z values, so only the z order 10, 5,
    // 0 can explain the result.
    scene->addChild(front, 10);
    scene->addChild(back, 0);
    scene->addChild(middle, 5);
    back->addTouchListener(journaling(journal, "back", true, false));
    middle->addTouchListener(journaling(journal, "middle", true, true));
    front->addTouchListener(journaling(journal, "front", false, true));
    EXPECT_TRUE(et::touchDown({10, 10}));
    et::touchMove({12, 10});
    et::touchUp({12, 10});
    // The front listener refuses, so its swallow flag has no effect and the middle one is asked.
    // That one claims and swallows, which hides the touch from the back listener although it would
    // have claimed too.
    const std::vector<std::string> expected = {"front:began", "middle:began", "middle:moved", "middle:ended"};
    EXPECT_EQ(journal, expected);
}

TEST_F(HeadlessTest, ChildrenAreInFrontOfTheirParentUnlessBehindIt) {
    std::vector<std::string> journal;
    auto parent = Node::create(), above = Node::create(), below = Node::create();
    scene->addChild(parent);
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addTouchListener(journaling(journal, "parent", false, false));
    above->addTouchListener(journaling(journal, "above", false, false));
    below->addTouchListener(journaling(journal, "below", false, false));
    // Nobody claims, so all three are asked and the tap reports false. The journal therefore holds
    // no ended events.
    EXPECT_FALSE(et::tap({1, 1}));
    const std::vector<std::string> expected = {"above:began", "parent:began", "below:began"};
    EXPECT_EQ(journal, expected);
}

TEST_F(HeadlessTest, NonSwallowingClaimersAllGetTheTouch) {
    std::vector<std::string> journal;
    auto a = Node::create(), b = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    a->addTouchListener(journaling(journal, "a", true, false));
    b->addTouchListener(journaling(journal, "b", true, false));
    et::tap({0, 0});
    // Both phases go to the listener in front first. The tap has no move, so no moved entries
    // appear between began and ended.
    const std::vector<std::string> expected = {"a:began", "b:began", "a:ended", "b:ended"};
    EXPECT_EQ(journal, expected);
}

TEST_F(HeadlessTest, HiddenNodesAndNodesOffTheSceneGetNoTouches) {
    std::vector<std::string> journal;
    auto hiddenParent = Node::create(), child = Node::create(), offScene = Node::create();
    scene->addChild(hiddenParent);
    hiddenParent->addChild(child);
    // Only the parent is hidden. The child's own visibility is untouched, so this checks that
    // hiding counts for the whole branch.
    hiddenParent->setVisible(false);
    child->addTouchListener(journaling(journal, "child", true, true));
    offScene->addTouchListener(journaling(journal, "off", true, true));
    EXPECT_FALSE(et::tap({0, 0}));
    EXPECT_TRUE(journal.empty());
    hiddenParent->setVisible(true);
    EXPECT_TRUE(et::tap({0, 0}));
    // The journal was empty until now, so its first entry comes from the second tap; the claimed
    // touch also adds an ended entry behind it.
    EXPECT_EQ(journal.front(), "child:began");
}

TEST_F(HeadlessTest, ANodeRemovedDuringATouchGetsNoFurtherEvents) {
    std::vector<std::string> journal;
    // The inner block drops the test's own strong references, which leaves the scene's ownership
    // as what keeps the node alive. The weak pointer then shows whether removal really destroyed
    // it.
    std::weak_ptr<Node> weak;
    {
        auto node = Node::create();
        weak = node;
        scene->addChild(node);
        auto l = journaling(journal, "n", true, true);
        // A raw pointer is captured because a shared one would close a cycle from node to listener
        // to callback and back to the node, and the weak pointer would never expire.
        l->onMoved = [&journal, raw = node.get()](const Touch&) {
            journal.push_back("n:moved");
            raw->removeFromParent(true);
        };
        node->addTouchListener(l);
    }
    et::touchDown({0, 0});
    et::touchMove({5, 0});
    EXPECT_TRUE(weak.expired());
    // The touch goes on after the node that claimed it was destroyed, so these two calls must find
    // nobody to deliver to.
    et::touchMove({9, 0});
    et::touchUp({9, 0});
    const std::vector<std::string> expected = {"n:began", "n:moved"};
    EXPECT_EQ(journal, expected);
}

TEST_F(HeadlessTest, TouchCarriesStartPreviousAndCurrentLocations) {
    std::vector<Touch> moves;
    auto node = Node::create();
    scene->addChild(node);
    auto l = TouchListener::create();
    l->onBegan = [](const Touch&) { return true; };
    l->onMoved = [&](const Touch& t) { moves.push_back(t); };
    node->addTouchListener(l);
    // Three steps over 60 points move 20 at a time, to x 120, 140 and 160. The third move thus has
    // 140 as its previous location, while the start stays at 100.
    et::drag({100, 100}, {160, 100}, 3);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[2].startLocation, Vec2(100, 100));
    EXPECT_EQ(moves[2].previousLocation, Vec2(140, 100));
    EXPECT_EQ(moves[2].location, Vec2(160, 100));
}

namespace {

// The pointer's hover and its last activity, which lists read to hold still under it.
TEST_F(HeadlessTest, PointerActivityIsTimedInFramesAndHoverEndsWhenTheMouseLeaves) {
    engine::Director& director = engine::Director::instance();
    EXPECT_FALSE(director.hoverLocation());
    // Before any pointer activity the elapsed time reads as very large, so a caller asking for
    // recent activity gets a clear no.
    EXPECT_GT(director.secondsSincePointerActivity(), 1000.0f);
    director.pointerMoved({120, 340});
    ASSERT_TRUE(director.hoverLocation());
    EXPECT_EQ(*director.hoverLocation(), engine::Vec2(120, 340));
    // The time comes from the steps handed in, not from a wall clock: two steps of 0.25 give 0.5
    // seconds.
    director.step(0.25f);
    director.step(0.25f);
    EXPECT_FLOAT_EQ(director.secondsSincePointerActivity(), 0.5f);
    // A touch counts as activity as well as a mouse move does: it replaces the location and sets
    // the elapsed time back to zero.
    director.touchBegan(1, {10, 20});
    EXPECT_EQ(director.lastPointerActivityLocation(), engine::Vec2(10, 20));
    EXPECT_FLOAT_EQ(director.secondsSincePointerActivity(), 0.0f);
    director.touchEnded(1, {10, 20});
    director.pointerLeft();
    EXPECT_FALSE(director.hoverLocation());
}

}  // namespace
