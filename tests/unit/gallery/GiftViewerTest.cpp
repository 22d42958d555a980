/*
 * Plays the gift viewer as a user would, through taps, drags, keys and the wheel on nodes looked
 * up by name. openPages starts a game, stores a gift state and opens the layer on it; the tests
 * then compare the page index, the dots, the bars and the stored state. The layer, the host and
 * the game singletons are shared fixture state, so a test that opens a second game first closes
 * the layer and resets the singletons. Bars, page turns and captures take time, so a step comes
 * before the result is read.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "GalleryTest.h"
#include "Gallery/GiftLayer.h"
#include "Gallery/GiftPages.h"
#include "Gallery/ShareTapGuard.h"
#include "GameEngine/ScreenMetrics.h"
#include "PngFiles.h"
#include "Story/GameDataManager.h"
#include "engine/Key.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/PageView.h"

namespace {

namespace et = engine::testing;

constexpr const char* kOn = "present/illust/indicator_on.png";
constexpr const char* kOff = "present/illust/indicator_off.png";

class GiftViewerTest : public vntest::GalleryTest {
protected:
    // The gift state is stored before init, because init builds the pages from it. The visibility
    // check is an EXPECT since GoogleTest's ASSERT macros need a function returning void.
    GiftPages& openPages(int i, int state) {
        startPlaying();
        setGiftSee(i, state);
        GiftLayer& viewer = addGiftLayer();
        viewer.init(i, false);
        et::runFrames(1);
        EXPECT_TRUE(viewer.isVisible());
        return *viewer.giftPages();
    }
    // Null when no node has that name or when it is not a PageView.
    static engine::PageView* pageView() { return dynamic_cast<engine::PageView*>(et::findByName("giftPageView")); }
    // A missing dot reads as "none", so the one-page cases can be compared like the others. Any k
    // but 0 means the second dot.
    static std::string dot(int k) {
        engine::Node* node = et::findByName(k == 0 ? "giftDot0" : "giftDot1");
        return node ? et::imageOf(node) : std::string("none");
    }
};

TEST_F(GiftViewerTest, PagesDotsAndSeenStateFollowTheGiftState) {
    // States 1 and 2 give one page, 3 and 4 give two. Opening the viewer stores the even state of
    // the pair: 1 becomes 2 and 3 becomes 4, while 2 and 4 stay. A lone dot stands at x 320; with
    // two pages the first dot moves 50 to the left.
    struct Case {
        int state, pages;
        float firstDotX;
        const char* secondDot;
        int savedAfter;
        const char* shownPicture;
    };
    const Case cases[] = {
        {1, 1, 320, "none", 2, "massage_profile/massage_profile_M_04.png"},
        {2, 1, 320, "none", 2, "massage_profile/massage_profile_M_04.png"},
        {3, 2, 270, kOff, 4, "massage_profile2/massage_profile2_M_04.png"},
        {4, 2, 270, kOff, 4, "massage_profile2/massage_profile2_M_04.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        GiftPages& pages = openPages(3, c.state);
        EXPECT_EQ(pages.pageCount(), c.pages);
        // The dots run against the page indices: with two pages, dot 0 is lit for page 1, the one
        // shown on opening, and dot 1 for page 0.
        EXPECT_EQ(dot(0), kOn);
        EXPECT_FLOAT_EQ(et::findByName("giftDot0")->position().x, c.firstDotX);
        EXPECT_EQ(dot(1), c.secondDot);
        EXPECT_EQ(giftSee(3), c.savedAfter);
        // The page shown first is the last one: the newest illustration.
        engine::PageView* view = pageView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->currentPageIndex(), c.pages - 1);
        EXPECT_NE(et::findByImage(c.shownPicture, view->page(c.pages - 1)), nullptr);
        // Close first, then reset, so that the next case starts its own game with its own stored
        // state.
        gift->popOutLayer();
        resetGameSingletons();
    }
}

TEST_F(GiftViewerTest, IllustrationsFillTheWidthOnAPhoneAndShrinkOnATablet) {
    openPages(0, 1);
    // 0.8333 is a rounded value, hence the tolerance; the tablet's 0.8 can be compared directly.
    EXPECT_NEAR(et::findByName("giftPicture0")->scale(), 0.8333f, 1e-4f);
    gift->popOutLayer();
    resetGameSingletons();
    // Both the tablet flag and the frame must be in place before the viewer is built, as the scale
    // is chosen for them.
    host.tablet = true;
    useFrame(768, 1024);
    openPages(0, 1);
    EXPECT_FLOAT_EQ(et::findByName("giftPicture0")->scale(), 0.8f);
}

TEST_F(GiftViewerTest, TurningPagesMovesTheDotsByDragArrowKeysAndWheel) {
    GiftPages& pages = openPages(5, 3);
    const engine::Vec2 centre = ScreenMetrics::current().center;
    // State 3 opens on page 1, so a drag to the right leads back to page 0. The half second lets
    // the turn finish before the index is read.
    ASSERT_TRUE(et::drag({centre.x - 200, centre.y}, {centre.x + 200, centre.y}));
    step(0.5f);
    EXPECT_EQ(pageView()->currentPageIndex(), 0);
    EXPECT_EQ(pages.pageIndex(), 0);
    EXPECT_EQ(dot(0), kOff);
    EXPECT_EQ(dot(1), kOn);
    EXPECT_TRUE(et::pressKey(engine::Key::Left));  // taken, though there is no page before the first
    step(0.5f);
    EXPECT_EQ(pages.pageIndex(), 0);
    EXPECT_TRUE(et::pressKey(engine::Key::Right));
    step(0.5f);
    EXPECT_EQ(pages.pageIndex(), 1);
    EXPECT_EQ(dot(0), kOn);
    EXPECT_EQ(dot(1), kOff);
    EXPECT_TRUE(et::turnWheel(centre, +1));  // towards the previous page
    step(0.5f);
    EXPECT_EQ(pages.pageIndex(), 0);
    EXPECT_EQ(dot(1), kOn);
}

// A one-page view still reports a turn after every swipe; there is no second dot to move.
TEST_F(GiftViewerTest, ASwipeOnASinglePageLeavesItsOnlyDotAlone) {
    GiftPages& pages = openPages(5, 1);
    const engine::Vec2 centre = ScreenMetrics::current().center;
    for (int swipe = 0; swipe < 2; ++swipe) {
        ASSERT_TRUE(et::drag({centre.x + 200, centre.y}, {centre.x - 200, centre.y}));
        step(0.5f);
    }
    EXPECT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(dot(0), kOn);
    EXPECT_EQ(dot(1), "none");
    // Reopening after a close builds new dots; a turn on the new view touches only those.
    gift->popOutLayer();
    // The same layer is opened again directly; openPages would start another game and add a second
    // layer.
    gift->init(5, false);
    ASSERT_TRUE(et::drag({centre.x + 200, centre.y}, {centre.x - 200, centre.y}));
    step(0.5f);
    EXPECT_EQ(dot(0), kOn);
}

TEST_F(GiftViewerTest, TapsOnTheIllustrationToggleTheBarsWithAHalfSecondLockOut) {
    GiftPages& pages = openPages(2, 1);
    engine::Node* header = et::findByName("giftHeader");
    engine::Node* footer = et::findByName("giftFooter");
    // Counting from the first tap, the second comes at 0.2 s and is ignored, the bars are checked
    // at 0.5 s, and the third tap comes at 0.8 s. That is also 0.6 s after the ignored one, beyond
    // the lock-out on either count.
    step(0.6f);
    ASSERT_TRUE(et::tapNode(et::findByName("giftTapArea0")));
    step(0.2f);
    // A true result only says that the tap was delivered; the bars show whether it had an effect.
    ASSERT_TRUE(et::tapNode(et::findByName("giftTapArea0")));  // within 0.5 s: ignored
    step(0.3f);
    EXPECT_FALSE(pages.barsShown());
    EXPECT_FLOAT_EQ(header->position().y, GiftPages::kBarTravel);
    EXPECT_FLOAT_EQ(footer->position().y, -GiftPages::kBarTravel);
    // The footer's opaque backing went with it: nothing dark is left at the bottom edge.
    engine::Node* backing = et::findByName("giftFooterBacking");
    ASSERT_NE(backing, nullptr);
    EXPECT_LE(backing->boundingBox().maxY(), 0.0f);
    step(0.3f);
    ASSERT_TRUE(et::tapNode(et::findByName("giftTapArea0")));
    step(0.3f);
    EXPECT_TRUE(pages.barsShown());
    EXPECT_FLOAT_EQ(header->position().y, 0.0f);
    EXPECT_FLOAT_EQ(footer->position().y, 0.0f);
    EXPECT_FLOAT_EQ(backing->boundingBox().minY(), 0.0f);
}

TEST_F(GiftViewerTest, HeaderShowsTitleNameAndClosesByBackOrEscape) {
    openPages(0, 2);
    EXPECT_EQ(et::textOf(et::findByName("giftCharacterName")), GameDataManager::getInstance()->getName(0, true));
    EXPECT_FALSE(et::textOf(et::findByName("giftTitle")).empty());
    ASSERT_TRUE(et::tapNode(et::findByName("giftBack")));
    EXPECT_FALSE(gift->isVisible());
    EXPECT_EQ(gift->childCount(), 0u);
    EXPECT_FALSE(gift->goBack());  // closed: Escape is left to others

    // The closed layer is reused to check the second way out, the Escape key.
    gift->init(0, false);
    et::runFrames(1);
    EXPECT_TRUE(et::pressKey(engine::Key::Escape));
    EXPECT_FALSE(gift->isVisible());
    EXPECT_EQ(gift->childCount(), 0u);
}

TEST_F(GiftViewerTest, AnUnknownCharacterLeavesTheViewerClosed) {
    startPlaying();
    GiftLayer& viewer = addGiftLayer();
    // The two values just outside the valid range 0 to 12.
    for (int i : {-1, 13}) {
        viewer.init(i, false);
        EXPECT_FALSE(viewer.isVisible()) << i;
        EXPECT_EQ(viewer.childCount(), 0u) << i;
    }
    EXPECT_TRUE(loggedContaining("GiftLayer: no character 13"));
}

TEST_F(GiftViewerTest, ASecondShareTapWhileACaptureIsPendingIsIgnored) {
    openPages(0, 2);
    engine::Node* share = et::findByName("giftShare");
    ASSERT_TRUE(et::tapNode(share));
    // No frame runs between the two taps, so the first capture is still pending when the second
    // arrives.
    ASSERT_TRUE(et::tapNode(share));
    step(0.3f);
    EXPECT_EQ(host.count("showGameShare"), 1);
    // Added to the 0.3 s already passed, this puts the next tap safely past the lock.
    step(ShareTapGuard::kLockSeconds);
    ASSERT_TRUE(et::tapNode(share));
    step(0.3f);
    EXPECT_EQ(host.count("showGameShare"), 2);
}

// On a screen taller than the picture (a 720 x 1280 window: 640 x 1138 points) hidden bars
// leave the strip under the picture light, not a dark band.
TEST_F(GiftViewerTest, HiddenBarsLeaveNoDarkBandUnderAShorterPicture) {
    useFrame(720, 1280);
    openPages(2, 1);
    step(0.6f);
    ASSERT_TRUE(et::tapNode(et::findByName("giftTapArea0")));
    step(0.3f);
    const std::string path = captureTo("gallery_pages_bars_hidden_tall");
    ASSERT_NE(path, "");
    SDL_Surface* frame = vntest::loadRgba(path);
    ASSERT_NE(frame, nullptr);
    // The bottom 40 pixel rows, below the picture's end.
    long sum = 0, count = 0;
    // SDL surfaces store the top row first, so the last rows are the bottom of the screen.
    for (int y = frame->h - 40; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            // Rows are addressed through the pitch, which may be larger than four bytes times the
            // width.
            const auto* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + 4 * x;
            // Weighted brightness from 0 to 255: the weights add up to 1000, so white gives 255.
            // Alpha is left out.
            sum += (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000;
            ++count;
        }
    SDL_FreeSurface(frame);
    EXPECT_GT(sum / count, 150) << "mean brightness of the bottom rows";
}

}  // namespace
