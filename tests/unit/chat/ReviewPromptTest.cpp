// The review prompt: due once, three pages, five tags, the store page and the support mail.
#include <gtest/gtest.h>

#include "ChatTest.h"
#include "Game.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "Main/LayerManager.h"
#include "Main/ReviewPrompt.h"
#include "engine/Label.h"
#include "engine/net/UrlOpener.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"

namespace {

namespace et = engine::testing;
using vntest::ChatTest;

// Follows the review prompt from its saved mark to its exits. Writing 1 to "reviewSee" makes the
// prompt appear within a frame, and the mark then reads 2, which keeps it from coming back. Page 0
// asks the question, yes leads to page 1 with the store button, and no leads to page 2 with the
// support mail. The tests tap nodes by name and read the results from the prompt, the saved mark,
// a replaced URL handler and the recording host.
int reviewSee() { return DataManager::getInstance()->loadData("reviewSee", 0, true); }

class ReviewPromptTest : public ChatTest {
protected:
    ReviewPrompt& prompt() { return *LayerManager::getInstance()->reviewPrompt(); }
    // The frame is needed because saving the mark shows nothing by itself; the prompt comes up
    // when the next frame runs.
    void makeDue() {
        DataManager::getInstance()->saveData("reviewSee", 1, true);
        et::runFrames(1);
    }
    static std::string pageText(int page) {
        return LocaleManager::getInstance()->getString("REVIEW_TXT", {page}, "");
    }
};

TEST_F(ReviewPromptTest, ADuePromptShowsPageZeroOnceOnTheMainNode) {
    startPlaying("sh");
    makeDue();
    ASSERT_TRUE(prompt().isShowing());
    EXPECT_EQ(prompt().page(), 0);
    EXPECT_EQ(reviewSee(), 2);
    engine::Node* root = et::findByName("reviewPrompt");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), LayerManager::getInstance()->getMainNode());
    EXPECT_EQ(root->localZOrder(), 10);
    auto* yes = dynamic_cast<engine::Button*>(et::findByName("reviewYes", root));
    auto* no = dynamic_cast<engine::Button*>(et::findByName("reviewNo", root));
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(yes->normalImageName(), "sh/valuation/btn_valuation_yes_on.png");
    // The two positions lie exactly one button width apart, so buttons of equal width meet without
    // a gap or an overlap.
    EXPECT_FLOAT_EQ(no->position().x - yes->position().x, no->contentSize().width);
    auto* cover = dynamic_cast<engine::Button*>(et::findByName("reviewCover", root));
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->isPressedActionEnabled());
    EXPECT_EQ(cover->opacity(), 127);
    EXPECT_NE(et::findByText(pageText(0), root), nullptr);

    et::runFrames(3);  // "reviewSee" is 2 now: no second prompt
    // Counted by hand, because a search by name returns a single node and would not reveal a
    // second prompt.
    int prompts = 0;
    for (const auto& child : LayerManager::getInstance()->getMainNode()->children())
        if (child->name() == "reviewPrompt") ++prompts;
    EXPECT_EQ(prompts, 1);
}

TEST_F(ReviewPromptTest, YesLeadsToTheStoreAndNoToTheSupportMail) {
    startPlaying();
    makeDue();
    ASSERT_TRUE(et::tapNode(et::findByName("reviewYes")));
    EXPECT_EQ(prompt().page(), 1);
    EXPECT_NE(et::findByText(pageText(1)), nullptr);
    std::vector<std::string> opened;
    // The handler records the address instead of opening it, and returns true to report success.
    engine::UrlOpener::setHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The result is kept so that the handler is removed before the assertion. A failed ASSERT
    // leaves the test at once, and the handler would still refer to the local `opened`.
    const bool tapped = et::tapNode(et::findByName("reviewStore"));
    engine::UrlOpener::setHandler(nullptr);
    ASSERT_TRUE(tapped);
    EXPECT_FALSE(prompt().isShowing());
    EXPECT_EQ(et::findByName("reviewPrompt"), nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{Game::reviewAddress()});

    // The first prompt left the mark at 2, so it has to go back to 1 before the other branch can
    // be reached.
    DataManager::getInstance()->saveData("reviewSee", 1, true);
    et::runFrames(1);
    ASSERT_TRUE(et::tapNode(et::findByName("reviewNo")));
    EXPECT_EQ(prompt().page(), 2);
    ASSERT_TRUE(et::tapNode(et::findByName("reviewMail")));
    EXPECT_FALSE(prompt().isShowing());
    const std::string mail = host.last("showGameShareMail");
    const std::string app = LocaleManager::getInstance()->getString("TEXT_APP_NAME", "");
    EXPECT_NE(mail.find("|" + app + " Android v1.0.3|"), std::string::npos) << mail;
    EXPECT_NE(mail.find("\nOS: Android 14\nDevice: Pixel 8\n"), std::string::npos) << mail;
}

TEST_F(ReviewPromptTest, TheCloseButtonEndsThePromptOnEveryPage) {
    startPlaying();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // Opening each page directly covers pages 1 and 2 without going through the yes and no
        // buttons.
        prompt().setupReview(LayerManager::getInstance()->getMainNode(), page);
        ASSERT_EQ(prompt().page(), page);
        ASSERT_TRUE(et::tapNode(et::findByName("reviewClose")));
        EXPECT_FALSE(prompt().isShowing());
        EXPECT_EQ(et::findByName("reviewPrompt"), nullptr);
        // This test never writes the mark itself, so the 2 comes from the prompt, whichever page
        // it was closed on.
        EXPECT_EQ(reviewSee(), 2);
    }
    // Page 2 was among those closed, so leaving the support page by the close button must not send
    // the mail.
    EXPECT_EQ(host.count("showGameShareMail"), 0);

    prompt().setupReview(LayerManager::getInstance()->getMainNode(), 0);
    EXPECT_TRUE(et::pressKey(engine::Key::Escape));
    EXPECT_FALSE(prompt().isShowing());
}

}  // namespace
