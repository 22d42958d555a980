/*
 * Drives a scroll view with drags, flicks and taps and checks its offset, its events and the
 * clicks on the rows inside it. Row buttons and the view compete for the same touch: a small
 * movement stays a click, a longer one becomes a scroll and cancels the press. The fixture
 * collects clicks and events in lists for the tests to count. Most of the checks are on the inner
 * container's y, which grows as the finger moves up. Timing matters too, since a finger held still
 * before lifting leaves no glide while one lifted in motion does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/TouchListener.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Button;
using engine::ScrollView;
using engine::Vec2;
namespace et = engine::testing;

// A 640 x 400 view at (0, 200) over a 1000-point list of ten 100-point rows (buttons).
class ScrollViewTest : public vntest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        row = makeImage("row.png", 600, 90, {250, 250, 250});
        view = ScrollView::create();
        view->setContentSize({640, 400});
        view->setPosition(0, 200);
        view->setInnerContainerSize({640, 1000});
        view->setEventListener([this](ScrollView*, ScrollView::Event e) { events.push_back(e); });
        for (int i = 0; i < 10; ++i) {
            auto button = Button::create(row);
            // Row 0 is centred at 950 and row 9 at 50 in the inner container. The images are 90
            // high, so a gap of 10 points separates neighbouring rows.
            button->setPosition(320, 1000 - 50 - 100 * i);
            button->setClickEventListener([this, i](Button*) { clicked.push_back(i); });
            view->addChild(button);
            rows.push_back(button);
        }
        scene->addChild(view);
    }

    // -600 shows the top of the 1000-point list in the 400-point view, 0 shows its bottom; values
    // outside that range are overscroll.
    float innerY() const { return view->innerContainerPosition().y; }
    int count(ScrollView::Event e) const {
        int n = 0;
        for (auto x : events) n += x == e;
        return n;
    }
    // Finger down at `from`, moved in `steps` frames to `to`, then up; frames run between moves.
    void slowDrag(Vec2 from, Vec2 to, int steps = 10) {
        et::touchDown(from);
        for (int s = 1; s <= steps; ++s) {
            et::touchMove(from + (to - from) * (static_cast<float>(s) / steps));
            et::runFrames(1);
        }
        et::runFrames(10);  // hold still before lifting: no glide
        et::touchUp(to);
    }

    std::string row;
    std::shared_ptr<ScrollView> view;
    std::vector<std::shared_ptr<Button>> rows;
    std::vector<int> clicked;
    std::vector<ScrollView::Event> events;
};

TEST_F(ScrollViewTest, InnerContainerStartsTopAlignedAndHoldsTheChildren) {
    EXPECT_EQ(view->innerContainerSize(), engine::Size(640, 1000));
    EXPECT_FLOAT_EQ(innerY(), 400 - 1000);
    EXPECT_EQ(view->innerContainer()->children().size(), 10u);
    EXPECT_EQ(rows[0]->parent(), view->innerContainer());
    // A short list gets the view's height.
    view->setInnerContainerSize({640, 100});
    EXPECT_EQ(view->innerContainerSize(), engine::Size(640, 400));
    EXPECT_FLOAT_EQ(innerY(), 0);
    // Positions are taken as given, past the ends too.
    view->setInnerContainerPosition({0, -1});
    EXPECT_EQ(view->innerContainerPosition(), Vec2(0, -1));
    view->removeAllChildren();
    EXPECT_EQ(view->innerContainer()->children().size(), 0u);
    // Removing the children empties the inner container but leaves the container itself attached,
    // so the view can be filled again.
    EXPECT_EQ(view->innerContainer()->parent(), view.get());
}

TEST_F(ScrollViewTest, TapClicksButADragDoesNotAndScrolls) {
    // Row 0 is at view y 350..., scene y 200 + (-600 + 950) = 550.
    EXPECT_TRUE(et::tap({320, 550}));
    EXPECT_EQ(clicked, std::vector<int>{0});

    const float before = innerY();
    slowDrag({320, 550}, {320, 610});
    EXPECT_EQ(clicked, std::vector<int>{0}) << "a scroll drag clicked the row";
    // The distance used up in passing the threshold does not move the list, so a drag of 60
    // scrolls by 60 less kDragThreshold.
    EXPECT_NEAR(innerY() - before, 60 - ScrollView::kDragThreshold, 2.0f);
    EXPECT_EQ(rows[0]->pressState(), Button::PressState::Normal);
    EXPECT_GT(count(ScrollView::Event::Scrolling), 0);

    // A wobble below the threshold is still a tap.
    et::touchDown({320, 500});
    et::touchMove({323, 505});
    et::touchUp({323, 505});
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(ScrollViewTest, WithoutBounceDragStopsAtTheEnds) {
    view->setBounceEnabled(false);
    slowDrag({320, 300}, {320, 100});  // pull down at the top end
    EXPECT_FLOAT_EQ(innerY(), -600);
    // One drag of 370 points cannot cover the 600 points to the bottom, so it takes two. The
    // second has movement left over when it gets there, and the end is still reported once.
    slowDrag({320, 220}, {320, 590});
    slowDrag({320, 220}, {320, 590});
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_EQ(count(ScrollView::Event::ScrolledToBottom), 1);
    et::runFor(1.0f);
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, WithBounceOverscrollSpringsBack) {
    slowDrag({320, 500}, {320, 300});
    // Read right after the release, before another frame runs, so the spring back has not begun to
    // move the list.
    EXPECT_LT(innerY(), -600) << "no overscroll";
    et::runFor(0.5f);
    EXPECT_FLOAT_EQ(innerY(), -600);
    EXPECT_EQ(count(ScrollView::Event::BouncedTop), 1);
    EXPECT_EQ(count(ScrollView::Event::AutoScrollEnded), 1);
}

TEST_F(ScrollViewTest, FlickGlidesOnAfterReleaseAndReportsTheEnd) {
    view->setBounceEnabled(false);
    et::touchDown({320, 300});
    for (int s = 1; s <= 4; ++s) {
        et::touchMove({320, 300 + 20.0f * s});
        et::runFrames(1);
    }
    // Lifted straight after the last move, without the pause slowDrag() makes, so the speed of 20
    // points a frame carries on as a glide.
    et::touchUp({320, 380});
    const float released = innerY();
    et::runFrames(5);
    EXPECT_GT(innerY(), released) << "no inertia";
    EXPECT_EQ(count(ScrollView::Event::AutoScrollEnded), 0);
    et::runFor(4.0f);
    EXPECT_EQ(count(ScrollView::Event::AutoScrollEnded), 1);
    EXPECT_LE(innerY(), 0.0f);
    EXPECT_GE(innerY(), -600.0f);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, TouchOnAGlidingListStopsItWithoutClicking) {
    view->setBounceEnabled(false);
    view->jumpToTop();
    et::touchDown({320, 300});
    for (int s = 1; s <= 3; ++s) {
        et::touchMove({320, 300 + 15.0f * s});
        et::runFrames(1);
    }
    et::touchUp({320, 345});
    et::runFrames(2);
    ASSERT_TRUE(view->isScrolling());
    // The first tap lands on a moving list and only stops it. The same tap on the resting list
    // below does click, which shows that the row was there to be hit.
    et::tap({320, 450});
    EXPECT_TRUE(clicked.empty());
    const float stoppedAt = innerY();
    et::runFrames(10);
    EXPECT_FLOAT_EQ(innerY(), stoppedAt);
    EXPECT_TRUE(et::tap({320, 450}));
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(ScrollViewTest, ClipsDrawingAndTapsToTheView) {
    // Row 5 sits below the view (scene y 200 + (-600 + 450) = 50).
    EXPECT_FALSE(et::tap({320, 50}));
    EXPECT_TRUE(clicked.empty());
    // Outside the view's y range of 200 to 600 only the black background shows while clipping is
    // on.
    EXPECT_EQ(pixelAt({320, 50}), engine::Color3(0, 0, 0));
    EXPECT_EQ(pixelAt({320, 550}), engine::Color3(250, 250, 250));
    view->setClippingEnabled(false);
    EXPECT_EQ(pixelAt({320, 50}), engine::Color3(250, 250, 250));
}

TEST_F(ScrollViewTest, SwallowingDecidesWhetherNodesBehindSeeTheTouch) {
    auto behind = engine::Node::create();
    int seen = 0;
    auto listener = engine::TouchListener::create();
    listener->onBegan = [&](const engine::Touch&) { ++seen; return true; };
    behind->addTouchListener(listener);
    scene->addChild(behind, -1);
    // Between rows: the scroll view's own listener claims the touch.
    view->setSwallowTouches(true);
    // Scene y 400 is inner y 400 - 200 + 600 = 800, in the gap between row 1 (805 to 895) and row
    // 2 (705 to 795), so no button takes this touch.
    et::tap({20, 400});
    EXPECT_EQ(seen, 0);
    view->setSwallowTouches(false);
    et::tap({20, 400});
    EXPECT_EQ(seen, 1);
}

TEST_F(ScrollViewTest, TouchDisabledViewDoesNotScrollButItsButtonsWork) {
    view->setTouchEnabled(false);
    const float before = innerY();
    slowDrag({20, 300}, {20, 500});
    // The first drag starts in a gap and this one on row 0, so both ways into a scroll are tried.
    // It ends at y 610, above the row's box of 505 to 595, and adds no click.
    slowDrag({320, 550}, {320, 610});
    EXPECT_FLOAT_EQ(innerY(), before);
    EXPECT_TRUE(et::tap({320, 550}));
    EXPECT_EQ(clicked, std::vector<int>{0});
}

TEST_F(ScrollViewTest, ListRebuiltDuringADragIsSafe) {
    et::touchDown({320, 550});
    view->removeAllChildren();
    // Drops the fixture's own references as well, so that the test does not keep the pressed
    // button alive while the rest of the touch plays out.
    rows.clear();
    et::touchMove({320, 600});
    et::touchMove({320, 650});
    et::touchUp({320, 650});
    et::runFor(1.0f);
    EXPECT_TRUE(clicked.empty());
}

}  // namespace
