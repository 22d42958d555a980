/*
 * Builds gift albums over the running main scene and checks where tiles, names and new marks sit,
 * which tiles are locked, and how many gifts count as new. Gift states are saved first and the
 * album is created afterwards, since it is the built album that the tests compare with them.
 * Tapped tiles report their character to a callback that fills a list; opening the viewer is left
 * to the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GalleryTest.h"
#include "Gallery/GiftAlbumPane.h"
#include "Gallery/GiftLayer.h"
#include "Main/MainScene.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"

namespace {

namespace et = engine::testing;

// Row and column of each character's tile: rows of 3, 2, 3, 2, 3 from the top.
const int kRow[13] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4};
// Together with the row table this gives each tile's place: character 4 is in row 1, column 1, the
// second tile of a row of two.
const int kColumn[13] = {0, 1, 2, 0, 1, 0, 1, 2, 0, 1, 0, 1, 2};

struct Device {
    const char* what;
    int frameWidth, frameHeight;
    bool tablet;
    // Both kinds of row are centred on the visible width. On the phone, columns at 152, 320 and
    // 488 and columns at 236 and 404 both have their middle at 320.
    float firstX3, firstX2;  // x of column 0 on rows of three and of two
    float cellWidth, topY, cellHeight;
    // Offsets from the tile's centre: the name lies nameDrop below it and the new mark markRise
    // above it.
    float nameDrop, markRise, tileScale;
};

// Phone: 640 x 960 visible, tiles 112 x 112, cells 168 x 129, first row at 960 - 85 - 5 - 56.
// Tablet: 720 x 960 visible, cells 196 x 100, first row at 960 - 85 + 2 - 56.
const Device kDevices[] = {
    {"phone", 640, 960, false, 152, 236, 168, 814, 129, 69, 26, 1.0f},
    {"tablet", 768, 1024, true, 164, 262, 196, 821, 100, 56, 10, 0.8f},
};

class GiftAlbumTest : public vntest::GalleryTest {
protected:
    // Empties the list of opened characters and points the lookups at the new album, so marks and
    // names are read from the latest one built. The caller gets the shared pointer and removes the
    // pane when done.
    std::shared_ptr<GiftAlbumPane> makeAlbum() {
        opened.clear();
        auto pane = GiftAlbumPane::create([this](int i) { opened.push_back(i); });
        mainScene->addChild(pane, 5);
        et::runFrames(1);
        album = pane.get();
        return pane;
    }
    // Nodes of the album under test (the main layer keeps an album of its own on its tab).
    engine::Node* tile(int i) const { return et::findByName(engine::format("giftTile%d", i), album); }
    // Null means that the tile carries no new mark, which the tests use as an answer and not as an
    // error.
    engine::Node* mark(int i) const { return et::findByName(engine::format("giftNew%d", i), album); }
    std::string nameOf(int i) const { return et::textOf(et::findByName(engine::format("giftName%d", i), album)); }

    std::vector<int> opened;
    GiftAlbumPane* album = nullptr;
};

TEST_F(GiftAlbumTest, TilesSitInRowsOfThreeAndTwoOnPhoneAndTablet) {
    for (const Device& d : kDevices) {
        SCOPED_TRACE(d.what);
        host.tablet = d.tablet;
        useFrame(d.frameWidth, d.frameHeight);
        startPlaying();
        // An odd state gives every tile its new mark, which the position checks below need.
        for (int i = 0; i < 13; ++i) setGiftSee(i, 1);
        auto pane = makeAlbum();
        for (int i = 0; i < 13; ++i) {
            SCOPED_TRACE(i);
            engine::Node* t = tile(i);
            ASSERT_NE(t, nullptr);
            // Even rows hold three tiles and odd rows two. Character 4 on the phone comes to x =
            // 236 + 168 = 404 and y = 814 - 129 = 685.
            const float x = (kRow[i] % 2 == 0 ? d.firstX3 : d.firstX2) + d.cellWidth * static_cast<float>(kColumn[i]);
            const float y = d.topY - d.cellHeight * static_cast<float>(kRow[i]);
            EXPECT_FLOAT_EQ(t->position().x, x);
            EXPECT_FLOAT_EQ(t->position().y, y);
            EXPECT_FLOAT_EQ(t->scale(), d.tileScale);
            engine::Node* name = et::findByName(engine::format("giftName%d", i), album);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(et::textOf(name), GameDataManager::getInstance()->getName(i, false));
            EXPECT_FLOAT_EQ(name->position().y, y - d.nameDrop);
            ASSERT_NE(mark(i), nullptr);
            EXPECT_FLOAT_EQ(mark(i)->position().x, x + 56.0f);
            EXPECT_FLOAT_EQ(mark(i)->position().y, y + d.markRise);
        }
        // No name touches a new mark: at least 4 points between them, up or down.
        for (int i = 0; i < 13; ++i)
            for (int j = 0; j < 13; ++j) {
                // All pairs are compared, not just a tile with its own mark, because the close
                // neighbours are a name and the marks of the row below. On the phone the first
                // names are at 814 - 69 = 745 and the next marks at 685 + 26 = 711.
                const engine::Rect name = et::findByName(engine::format("giftName%d", i), album)->boundingBox();
                const engine::Rect m = mark(j)->boundingBox();
                // Side by side, touching edges are enough; one above the other, a gap of 4 is
                // required.
                const bool apart = name.maxX() <= m.minX() || m.maxX() <= name.minX() || name.minY() >= m.maxY() + 4.0f ||
                                   m.minY() >= name.maxY() + 4.0f;
                EXPECT_TRUE(apart) << "name " << i << " and the new mark of " << j << ": " << name.minY() << ".." << name.maxY() << " x " << name.minX() << ".." << name.maxX() << " vs " << m.minY() << ".." << m.maxY() << " x " << m.minX() << ".." << m.maxX();
            }
        pane->removeFromParent();
        // The next device starts its own game, so the state of this one must be gone first.
        resetGameSingletons();
    }
}

TEST_F(GiftAlbumTest, NewMarksFollowOddGiftStatesAndCountTheBadge) {
    startPlaying();
    const int states[13] = {0, 1, 2, 3, 4, 1, 0, 3, 2, 4, 1, 0, 2};
    for (int i = 0; i < 13; ++i) setGiftSee(i, states[i]);
    auto pane = makeAlbum();
    // Odd states are 1 and 3 here, held by characters 1, 3, 5, 7 and 10, which gives the badge its
    // 5.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(mark(i) != nullptr, states[i] % 2 == 1) << "character " << i;
    EXPECT_EQ(pane->newGiftCount(), 5);
}

TEST_F(GiftAlbumTest, LockedTilesShowQuestionMarksAndDoNothingWhenTapped) {
    startPlaying("F", "Alan", "", 100);  // characters 0 and 2 are due after 0 and 90 seconds
    auto pane = makeAlbum();
    for (int i = 0; i < 13; ++i) {
        const bool unlocked = i == 0 || i == 2;
        auto* button = dynamic_cast<engine::Button*>(tile(i));
        ASSERT_NE(button, nullptr) << i;
        // Icon numbers start at 1 and have two digits, so character 0 uses present_icon_M_01.png.
        const std::string icon = engine::format("present_icon_M_%02d.png", i + 1);
        EXPECT_EQ(button->normalImageName(), unlocked ? icon : std::string("present/album_lock.png")) << i;
        EXPECT_EQ(nameOf(i) == "???", !unlocked) << i;
        // Every tile is tapped, locked ones too; the list checked after the loop shows that only
        // unlocked ones reported.
        et::tapNode(button);
    }
    EXPECT_EQ(opened, (std::vector<int>{0, 2}));
    // Reaching a character makes its first illustration new.
    EXPECT_EQ(pane->newGiftCount(), 2);
}

TEST_F(GiftAlbumTest, NothingReachedGivesThirteenLocksAndNoBadge) {
    // With no time passed since the first run, not even the first character is reached.
    startPlaying("M", "Alan", "", 0);
    auto pane = makeAlbum();
    for (int i = 0; i < 13; ++i) EXPECT_EQ(nameOf(i), "???");
    EXPECT_EQ(pane->newGiftCount(), 0);
}

TEST_F(GiftAlbumTest, OpeningANewGiftLeavesOneMarkLessOnTheRebuiltAlbum) {
    startPlaying();
    // The first three characters get an odd state and the others an even one, so exactly three
    // gifts are new.
    for (int i = 0; i < 13; ++i) setGiftSee(i, i < 3 ? 3 : 4);
    auto pane = makeAlbum();
    ASSERT_EQ(pane->newGiftCount(), 3);
    GiftLayer& viewer = addGiftLayer();
    ASSERT_TRUE(et::tapNode(tile(1)));
    ASSERT_EQ(opened, std::vector<int>{1});
    // The tap only reported the character, so the viewer is opened by hand. Opening it is what
    // uses up the new state of gift 1.
    viewer.init(1, false);
    pane->removeFromParent();
    // The count is read from a fresh album, so the test does not ask an album already on screen to
    // update itself.
    auto rebuilt = makeAlbum();
    EXPECT_EQ(rebuilt->newGiftCount(), 2);
    EXPECT_EQ(mark(1), nullptr);
}

}  // namespace
