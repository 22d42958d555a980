/*
 * Drives a page view with simulated touches and checks which page it rests on, where the pages lie
 * and what its listener hears. The fixture builds the pages and records two lists: the index at
 * each Turning event and the number of each page whose button was clicked. Tests compare these
 * lists whole, so an extra event or a stray click fails them as surely as a missing one. Touches
 * need frames to take effect, so swipes run the engine between moves. A last test checks the
 * vertical box layout by itself.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/TouchListener.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

namespace {

using engine::Button;
using engine::PageView;
using engine::Vec2;
namespace et = engine::testing;

// A full-screen page view of three pages, each with a full-page tap button.
class PageViewTest : public vntest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const std::string pixel = makeImage("pixel.png", 1, 1, {1, 1, 1});
        pages = PageView::create();
        pages->setContentSize({640, 960});
        pages->setEventListener([this](PageView* sender, PageView::Event e) {
            EXPECT_EQ(e, PageView::Event::Turning);
            turned.push_back(sender->currentPageIndex());
        });
        for (int p = 0; p < 3; ++p) {
            auto page = engine::VBox::create({640, 960});
            auto tapArea = Button::create(pixel);
            // The 1 x 1 image scaled by 640 and 960 covers the page. At opacity 0 it draws nothing
            // yet still takes taps.
            tapArea->setOpacity(0);
            tapArea->setScale(640, 960);
            tapArea->setPosition(320, 480);
            tapArea->setClickEventListener([this, p](Button*) { taps.push_back(p); });
            page->addChild(tapArea, 5);
            pages->insertPage(page, p);
        }
        scene->addChild(pages);
    }
    // Moves the finger in eight steps with a frame after each, then runs half a second so that the
    // page is at rest before the caller checks it. A negative dx goes left, towards the next page.
    void swipe(float dx) {
        et::touchDown({320, 480});
        for (int s = 1; s <= 8; ++s) {
            et::touchMove({320 + dx * s / 8.0f, 480});
            et::runFrames(1);
        }
        et::touchUp({320 + dx, 480});
        et::runFor(0.5f);
    }

    std::shared_ptr<PageView> pages;
    std::vector<int> turned;
    std::vector<int> taps;
};

TEST_F(PageViewTest, SwipesTurnPagesAndReportWhenTheyComeToRest) {
    EXPECT_EQ(pages->pageCount(), 3);
    EXPECT_EQ(pages->currentPageIndex(), 0);
    swipe(-300);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    EXPECT_EQ(turned, std::vector<int>{1});
    EXPECT_FLOAT_EQ(pages->page(1)->position().x, 0.0f);
    swipe(-300);
    swipe(-300);  // no page after the last
    EXPECT_EQ(pages->currentPageIndex(), 2);
    swipe(300);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    // The swipe past the last page still reports once it has sprung back, with the index
    // unchanged: that is the second 2.
    EXPECT_EQ(turned, (std::vector<int>{1, 2, 2, 1}));
    // A short swipe springs back to the same page.
    swipe(-60);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->page(1)->position().x, 0.0f);
    EXPECT_TRUE(taps.empty()) << "a swipe tapped the page";
}

TEST_F(PageViewTest, TapOnAPageReachesItsButton) {
    EXPECT_TRUE(et::tap({100, 100}));
    pages->setCurrentPageIndex(2);
    EXPECT_TRUE(et::tap({100, 100}));
    EXPECT_EQ(taps, (std::vector<int>{0, 2}));
}

TEST_F(PageViewTest, SettingThePageJumpsWithoutEventAndClamps) {
    pages->setCurrentPageIndex(1);
    EXPECT_EQ(pages->currentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->page(1)->position().x, 0.0f);
    // A page lies at (its index - current index) * 640, so with page 1 current, page 0 is at -640.
    EXPECT_FLOAT_EQ(pages->page(0)->position().x, -640.0f);
    pages->setCurrentPageIndex(7);
    EXPECT_EQ(pages->currentPageIndex(), 2);
    et::runFor(0.5f);
    EXPECT_TRUE(turned.empty());
}

TEST_F(PageViewTest, InsertingAtAnIndexOrdersThePages) {
    auto first = engine::Layout::create();
    pages->insertPage(first, 0);
    EXPECT_EQ(pages->pageCount(), 4);
    EXPECT_EQ(pages->page(0), first.get());
    EXPECT_EQ(first->contentSize(), engine::Size(640, 960));
    auto last = engine::Layout::create();
    pages->insertPage(last, 99);
    EXPECT_EQ(pages->page(4), last.get());
    // Index 99 is cut to the end of the four pages, which makes it 4. Page 0 is still current, so
    // x is 4 * 640 = 2560.
    EXPECT_FLOAT_EQ(last->position().x, 4 * 640.0f);
    pages->removeAllPages();
    EXPECT_EQ(pages->pageCount(), 0);
    EXPECT_EQ(pages->page(0), nullptr);
}

TEST_F(PageViewTest, SwallowingHidesTouchesFromNodesBehind) {
    pages->removeAllPages();
    // An empty page has no tap button, so only the page view itself can claim the touch.
    pages->addPage(engine::Layout::create());
    auto behind = engine::Node::create();
    int seen = 0;
    auto listener = engine::TouchListener::create();
    listener->onBegan = [&](const engine::Touch&) { ++seen; return true; };
    behind->addTouchListener(listener);
    scene->addChild(behind, -1);
    pages->setSwallowTouches(true);
    et::tap({200, 200});
    EXPECT_EQ(seen, 0);
    pages->setSwallowTouches(false);
    et::tap({200, 200});
    EXPECT_EQ(seen, 1);
}

TEST(VBoxTest, ArrangeStacksChildrenFromTheTop) {
    auto box = engine::VBox::create({200, 300});
    box->setSpacing(10);
    auto a = engine::Node::create();
    a->setContentSize({50, 40});
    auto b = engine::Node::create();
    b->setContentSize({100, 60});
    b->setAnchor({0.5f, 0.5f});
    box->addChild(a);
    box->addChild(b);
    box->arrangeChildren();
    // The first child hangs from the top: 300 - 40 = 260. The next starts 10 lower at 250, so its
    // bottom is 250 - 60 = 190. Both are centred across, (200 - 50) / 2 = 75 and (200 - 100) / 2 =
    // 50, and the second child's anchor does not shift its box.
    EXPECT_EQ(a->boundingBox(), engine::Rect(75, 260, 50, 40));
    EXPECT_EQ(b->boundingBox(), engine::Rect(50, 190, 100, 60));
}

}  // namespace
