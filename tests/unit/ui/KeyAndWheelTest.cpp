/*
 * Checks who receives key presses and wheel turns when several nodes could take them. The key
 * tests hang recording handlers on nodes and compare the order in which they were asked, along
 * with the keys that reached the Director's fallback handler. The wheel tests turn notches at a
 * point on the screen, let time run where movement is animated, and read the list's inner position
 * or the page index. In both halves the return value of the simulated input says whether something
 * consumed it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace {

using engine::Key;
using engine::Node;
using engine::ScrollView;
namespace et = engine::testing;

class KeyInputTest : public vntest::UiTest {
protected:
    // A node in the scene whose handler records `name` and consumes the keys in `takes`.
    std::shared_ptr<Node> listening(const std::string& name, std::vector<Key> takes, int z = 0,
                                    Node* parent = nullptr) {
        auto node = Node::create();
        // Name and keys are copied into the handler because it outlives this call. The name is
        // recorded before the answer is known, so a node that declines the key still shows up in
        // the list.
        node->setKeyHandler([this, name, takes](Key key) {
            heard.push_back(name);
            return std::find(takes.begin(), takes.end(), key) != takes.end();
        });
        (parent ? parent : scene.get())->addChild(node, z);
        return node;
    }
    // Names in the order asked; tests clear it between presses when they compare one press at a
    // time.
    std::vector<std::string> heard;
    // Filled only in tests that install the Director's fallback handler.
    std::vector<Key> unhandled;
};

TEST_F(KeyInputTest, KeysGoFrontMostFirstUntilOneIsConsumed) {
    engine::Director::instance().setUnhandledKeyHandler([this](Key key) { unhandled.push_back(key); });
    auto back = listening("back", {});
    auto panel = listening("panel", {Key::Escape});
    listening("panel's backdrop", {}, -1, panel.get());  // drawn behind its parent
    listening("button on panel", {Key::Enter}, 0, panel.get());
    auto hidden = listening("hidden", {Key::Escape, Key::Left});
    // Invisible but still in the scene. It would take Escape and Left, so being asked at all would
    // change the expected results.
    hidden->setVisible(false);
    auto detached = Node::create();  // not in the scene: never asked
    detached->setKeyHandler([this](Key) { heard.push_back("detached"); return true; });

    struct Case {
        Key key;
        bool consumed;
        std::vector<std::string> heard;
    };
    // Enter stops at the first node and Escape at the second, while Left passes through all four.
    // Between the siblings, the panel comes before the back node because it was added later at the
    // same z.
    const Case cases[] = {
        {Key::Enter, true, {"button on panel"}},
        {Key::Escape, true, {"button on panel", "panel"}},
        {Key::Left, false, {"button on panel", "panel", "panel's backdrop", "back"}},
    };
    for (const Case& c : cases) {
        heard.clear();
        EXPECT_EQ(et::pressKey(c.key), c.consumed) << static_cast<int>(c.key);
        EXPECT_EQ(heard, c.heard) << static_cast<int>(c.key);
    }
    // Enter and Escape were consumed, so only Left fell through to the fallback.
    EXPECT_EQ(unhandled, std::vector<Key>{Key::Left});

    // An empty handler removes it; a panel that leaves the scene is asked no more.
    back->setKeyHandler(nullptr);
    // Its backdrop and button leave with it. With the back node's handler gone and the hidden node
    // skipped, no one is left to ask.
    panel->removeFromParent();
    heard.clear();
    EXPECT_FALSE(et::pressKey(Key::Escape));
    EXPECT_TRUE(heard.empty());
    // This list is not cleared between presses, so Left is still in front.
    EXPECT_EQ(unhandled, (std::vector<Key>{Key::Left, Key::Escape}));
}

TEST_F(KeyInputTest, HandlerThatRemovesTheNextNodeDoesNotCallIt) {
    auto back = listening("back", {});
    auto front = Node::create();
    front->setKeyHandler([&](Key) {
        heard.push_back("front");
        // The front node was added last and is asked first. It detaches the next one and then
        // declines the key, so the dispatch goes on and must notice that the node has left the
        // scene. The local pointer keeps that node alive, so only its place in the scene changes.
        back->removeFromParent();
        return false;
    });
    scene->addChild(front);
    EXPECT_FALSE(et::pressKey(Key::Escape));
    EXPECT_EQ(heard, std::vector<std::string>{"front"});
}

TEST_F(KeyInputTest, FocusedTextFieldKeepsItsKeys) {
    engine::Director::instance().setUnhandledKeyHandler([this](Key key) { unhandled.push_back(key); });
    listening("screen", {Key::Escape, Key::Num1, Key::Left, Key::Enter});
    auto field = engine::TextField::create("", "fonts/HiraPro W3.otf", 25);
    field->setContentSize({400, 60});
    scene->addChild(field);
    field->attachWithIME();

    // False although the digit is withheld from others: the screen would have consumed it, and the
    // check on the fallback list at the end shows that it was not passed there either.
    EXPECT_FALSE(et::pressKey(Key::Num1));  // typing a digit picks no choice
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(et::pressKey(Key::Left));  // navigation still reaches the screen
    EXPECT_EQ(heard, std::vector<std::string>{"screen"});
    EXPECT_TRUE(et::pressKey(Key::Escape));  // the field gives up the focus, nothing more
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(et::pressKey(Key::Escape));  // now the screen hears it
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_TRUE(unhandled.empty());
}

// A 640 x 400 list at (0, 200) over 1000 points of rows, its top end in view.
class WheelTest : public vntest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        list = ScrollView::create();
        list->setContentSize({640, 400});
        list->setPosition(0, 200);
        list->setInnerContainerSize({640, 1000});
        list->setBounceEnabled(false);
        scene->addChild(list);
    }
    float innerY() const { return list->innerContainerPosition().y; }
    std::shared_ptr<ScrollView> list;
};

TEST_F(WheelTest, ListScrollsByNotchesAndStopsAtItsEnds) {
    // View height less content height, 400 - 1000 = -600: the inner container's y when its top end
    // meets the view's top.
    const float top = -600.0f;
    ASSERT_FLOAT_EQ(innerY(), top);
    // The list starts at y 200, so a turn at y 100 misses it and nothing else is there to take it.
    EXPECT_FALSE(et::turnWheel({320, 100}, -1));  // below the list
    EXPECT_FLOAT_EQ(innerY(), top);
    EXPECT_TRUE(et::turnWheel({320, 400}, -2));  // towards the player: further down the list
    EXPECT_FLOAT_EQ(innerY(), top + 2 * ScrollView::kWheelStep);
    EXPECT_TRUE(et::turnWheel({320, 400}, 1));
    EXPECT_FLOAT_EQ(innerY(), top + ScrollView::kWheelStep);
    // Only one step away from the top, so five notches have to be cut short.
    EXPECT_TRUE(et::turnWheel({320, 400}, 5));  // past the top end: stops there
    EXPECT_FLOAT_EQ(innerY(), top);
    // The other end is y 0, where the bottom of the content meets the bottom of the view.
    EXPECT_TRUE(et::turnWheel({320, 400}, -100));
    EXPECT_FLOAT_EQ(innerY(), 0.0f);
}

TEST_F(WheelTest, BouncingListRunsPastTheEndAndSpringsBack) {
    list->setBounceEnabled(true);
    std::vector<ScrollView::Event> events;
    list->setEventListener([&](ScrollView*, ScrollView::Event e) { events.push_back(e); });
    // Consumed even at the end of the list, because with bounce on there is still room to
    // overshoot before time brings it back.
    EXPECT_TRUE(et::turnWheel({320, 400}, 1));  // already at the top
    EXPECT_LT(innerY(), -600.0f);
    et::runFor(0.5f);
    EXPECT_FLOAT_EQ(innerY(), -600.0f);
    EXPECT_NE(std::find(events.begin(), events.end(), ScrollView::Event::BouncedTop), events.end());
}

TEST_F(WheelTest, PageViewTurnsOnePagePerNotchAndTheFrontMostWidgetTakesTheWheel) {
    auto pages = engine::PageView::create();
    pages->setContentSize({640, 960});
    for (int p = 0; p < 3; ++p) pages->addPage(engine::Layout::create({640, 960}));
    // The pages fill the screen at z -1, so they get the wheel only where the list does not cover
    // them, such as y 100.
    scene->addChild(pages, -1);  // behind the list
    EXPECT_TRUE(et::turnWheel({320, 100}, -1));
    // Time to finish the turn before the index is read and the next notch comes.
    et::runFor(0.5f);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    // Five notches at once go from index 1 to 2, which is also the last of the three pages.
    EXPECT_TRUE(et::turnWheel({320, 100}, -5));
    et::runFor(0.5f);
    EXPECT_EQ(pages->currentPageIndex(), 2);
    EXPECT_TRUE(et::turnWheel({320, 100}, 1));
    et::runFor(0.5f);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    // Over the list, the list scrolls and the pages stay.
    EXPECT_TRUE(et::turnWheel({320, 400}, -1));
    et::runFor(0.5f);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    // The list has not moved until now, so a single step from the top shows that the earlier turns
    // went to the pages alone.
    EXPECT_FLOAT_EQ(innerY(), -600.0f + ScrollView::kWheelStep);
}

}  // namespace
