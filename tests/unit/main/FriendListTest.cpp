/*
 * Checks the friends tab on the real main scene: where the profile part and the rows sit, what a
 * tap on a row opens and how a long name is cut. The tests start from a saved game through the
 * shared fixture, find nodes by name and compare them with worked numbers.
 */
#include <gtest/gtest.h>

#include "Gallery/ProfileLayer.h"
#include "Main/LayerManager.h"
#include "Main/MainLayer.h"
#include "MainScreenTest.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::MainScreenTest;

class FriendListTest : public MainScreenTest {};

// 100 s after the first play characters 0 and 2 have written.
TEST_F(FriendListTest, ProfilePartAndRowsInCharacterOrder) {
    ASSERT_NE(startMainScreen(100), nullptr);
    EXPECT_FLOAT_EQ(named("profileBand")->position().y, 850);
    engine::Node* player = named("playerRow");
    // Half a 90 high row and half the 50 high band under the band's centre, which gives 780.
    EXPECT_FLOAT_EQ(player->position().y, 850 - 45 - 25);
    EXPECT_EQ(et::textOf(named("playerName")), "Aoi");
    // Name at the icon (130 wide at 0.6, centred at 65 + 8) plus half its width.
    EXPECT_FLOAT_EQ(named("playerName")->position().x, 73 + 65);
    EXPECT_EQ(et::textOf(named("friendCount")), "友だち(002)");
    EXPECT_FLOAT_EQ(named("friendCount")->position().y, 780 - 45 - 30);

    auto* view = static_cast<engine::ScrollView*>(named("friendScroll"));
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->position().y, 185);
    // 735 is the lower edge of the player's row (780 - 45); the view is left with 497.5.
    EXPECT_FLOAT_EQ(view->contentSize().height, 735 - 50 - 2.5f - 185);
    const float top = view->innerContainerSize().height;
    ASSERT_NE(named("friendRow0"), nullptr);
    ASSERT_NE(named("friendRow2"), nullptr);
    EXPECT_EQ(named("friendRow1"), nullptr);
    EXPECT_FLOAT_EQ(named("friendRow0")->position().y, top - 45);
    // Rows are named after the character but placed by rank: character 2 comes second, so it is
    // one row of 90 down, not two.
    EXPECT_FLOAT_EQ(named("friendRow2")->position().y, top - 45 - 90);
    EXPECT_NE(et::findByText(GameDataManager::getInstance()->getName(2, true), view), nullptr);
}

TEST_F(FriendListTest, RowTapsOpenTheCharactersAndThePlayersCards) {
    ASSERT_NE(startMainScreen(100), nullptr);
    ProfileLayer* card = LayerManager::getInstance()->profileLayer();
    ASSERT_NE(card, nullptr);
    tapNamed("friendRow2");
    et::runFrames(1);
    EXPECT_TRUE(card->isShowing());
    card->closeProfile();
    et::runFrames(1);
    // Without this the check after the second tap could pass on the card the first tap opened.
    ASSERT_FALSE(card->isShowing());
    tapNamed("playerRow");
    et::runFrames(1);
    EXPECT_TRUE(card->isShowing());
}

TEST_F(FriendListTest, ALongNameIsCutToOneLineInsideTheRow) {
    // Saves its own first run because startMainScreen always writes the name "Aoi".
    saveFinishedFirstRun("F", std::string(60, 'W'), "", kNow - 100);
    scene = runMainScene();
    auto* name = static_cast<engine::Label*>(named("playerName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->lineCount(), 1);
    EXPECT_TRUE(name->isTruncated());
}

}  // namespace
