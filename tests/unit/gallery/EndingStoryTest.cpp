/*
 * Plays ending stories inside a gift viewer over the running main scene and checks how pages are
 * revealed, turned and closed. Each page fades in letter by letter; a tap during that completes
 * it, a tap on a complete page turns it, and the tap after the end marks the review as asked and
 * closes the viewer. The tests find the label and the button by node name and read progress from
 * the story object. A derived fixture swaps in edited text documents to reach page counts the
 * shipped stories may not have.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "GalleryTest.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "Gallery/EndingStory.h"
#include "Gallery/GiftLayer.h"
#include "Story/GameDataManager.h"
#include "engine/FileSystem.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Key.h"
#include "engine/testing/EngineTesting.h"

namespace {

namespace et = engine::testing;

// A value that was never saved reads as 0, so 0 stands for not yet asked.
int reviewSee() { return DataManager::getInstance()->loadData("reviewSee", 0, true); }

class EndingStoryTest : public vntest::GalleryTest {
protected:
    // Opens the story of character i and runs one frame before handing it out. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. The
    // fixture keeps the viewer in its gift member.
    EndingStory& openStory(int i) {
        GiftLayer& viewer = addGiftLayer();
        viewer.init(i, true);
        et::runFrames(1);
        EXPECT_NE(viewer.story(), nullptr);
        return *viewer.story();
    }
    // Looked up anew on each call rather than kept; the result is null if the node is missing or
    // is not a label.
    static engine::Label* storyLabel() { return dynamic_cast<engine::Label*>(et::findByName("storyLabel")); }
    static bool tapStory() { return et::tapNode(et::findByName("storyButton")); }
    // Opacities of the label's letter nodes, and how many there are.
    static int letterCount(engine::Label& label) {
        int n = 0;
        for (int k = 0; k < label.stringLength(); ++k)
            if (label.letter(k)) ++n;
        return n;
    }
    static bool allLettersShown(engine::Label& label) {
        // Positions without a letter node are passed over, so a label that has none at all counts
        // as fully shown.
        for (int k = 0; k < label.stringLength(); ++k)
            if (engine::Sprite* letter = label.letter(k); letter && letter->opacity() != 255) return false;
        return true;
    }
    // The n-th letter node (skipping positions without one).
    static engine::Sprite* nthLetter(engine::Label& label, int n) {
        // The count goes down only when a letter exists, since && stops at a null one. With nodes
        // at positions 0 and 2 and n = 1, position 0 lowers n to 0, position 1 is skipped and
        // position 2 is returned.
        for (int k = 0; k < label.stringLength(); ++k)
            if (engine::Sprite* letter = label.letter(k); letter && n-- == 0) return letter;
        return nullptr;
    }
};

TEST_F(EndingStoryTest, LettersAppearOneTwentiethOfASecondApart) {
    startPlaying();
    EndingStory& story = openStory(0);
    engine::Label* label = storyLabel();
    ASSERT_NE(label, nullptr);
    const int letters = letterCount(*label);
    // More than 20 letters keep the last one clear of the checks below: the 21st starts no earlier
    // than 1.0 s, and the test stops at 0.6 s.
    ASSERT_GT(letters, 20);
    EXPECT_NEAR(story.revealLength(), 0.05f * static_cast<float>(letters), 1e-3f);
    engine::Sprite* eleventh = nthLetter(*label, 10);  // starts its fade-in at 0.5 s
    step(0.45f);
    EXPECT_EQ(eleventh->opacity(), 0);
    EXPECT_GT(nthLetter(*label, 0)->opacity(), 0);
    // This brings the total to 0.6 s. The eleventh letter started at 0.5 s, so its fade must be
    // over within 0.1 s.
    step(0.15f);
    EXPECT_EQ(eleventh->opacity(), 255);
    EXPECT_EQ(nthLetter(*label, letters - 1)->opacity(), 0);
    EXPECT_LT(story.revealElapsed(), story.revealLength());
}

TEST_F(EndingStoryTest, TapsCompleteThePageThenTurnThenEndAndAskForTheReviewOnce) {
    startPlaying();
    EndingStory& story = openStory(0);
    ASSERT_EQ(story.lastPage(), 2);  // three pages in the shipped story
    for (int page = 0; page <= story.lastPage(); ++page) {
        SCOPED_TRACE(page);
        engine::Label* label = storyLabel();
        EXPECT_EQ(label->string(), story.pages()[static_cast<size_t>(page)]);
        EXPECT_EQ(story.pageIndex(), page);
        // At 0.05 s a letter, 0.2 s shows only the first few, so the next tap finds an unfinished
        // page and must complete it without turning.
        step(0.2f);
        EXPECT_FALSE(allLettersShown(*label));
        ASSERT_TRUE(tapStory());  // completes the page at once
        EXPECT_TRUE(allLettersShown(*label));
        EXPECT_FLOAT_EQ(story.revealElapsed(), story.revealLength());
        EXPECT_EQ(story.pageIndex(), page);
        // On the last page this second tap has no page to turn to and ends the story instead.
        ASSERT_TRUE(tapStory());  // moves on
    }
    EXPECT_TRUE(story.hasEnded());
    EXPECT_FALSE(storyLabel()->isVisible());
    engine::Node* end = et::findByName("storyHappyEnd");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(et::textOf(end), "-HAPPY END-");
    EXPECT_EQ(reviewSee(), 0);
    // The end screen needs a tap of its own: the review flag changes only here, together with the
    // viewer being hidden and emptied.
    ASSERT_TRUE(tapStory());
    EXPECT_EQ(reviewSee(), 1);
    EXPECT_FALSE(gift->isVisible());
    EXPECT_EQ(gift->childCount(), 0u);
}

TEST_F(EndingStoryTest, APageLeftToRevealByItselfTurnsOnTheNextTap) {
    startPlaying();
    EndingStory& story = openStory(4);
    // The last letter only starts 0.05 s before the reveal length is up, so the extra 0.1 s gives
    // its fade time to finish.
    step(story.revealLength() + 0.1f);
    EXPECT_TRUE(allLettersShown(*storyLabel()));
    ASSERT_TRUE(tapStory());
    EXPECT_EQ(story.pageIndex(), 1);
    EXPECT_FLOAT_EQ(story.revealElapsed(), 0.0f);
    // The length is worked out afresh from the new page's letters, not carried over from the page
    // before.
    EXPECT_NEAR(story.revealLength(), 0.05f * static_cast<float>(letterCount(*storyLabel())), 1e-3f);
}

TEST_F(EndingStoryTest, ThePlayersNameStandsWhereTheStoryMarksThePlayer) {
    startPlaying("F", "Alan");
    EndingStory& story = openStory(0);
    const std::string raw = LocaleManager::getInstance()->getString("ENDING", {0, 0}, "");
    // Pages are separated by a bar. Only the first one is compared, as its raw and shown forms can
    // be matched directly.
    const std::string firstRawPage = raw.substr(0, raw.find('|'));
    const auto marks = std::count(firstRawPage.begin(), firstRawPage.end(), 'A');
    ASSERT_GT(marks, 0);
    std::string shown = story.pages()[0];
    int names = 0;
    for (auto at = shown.find("Alan"); at != std::string::npos; at = shown.find("Alan", at + 4)) ++names;
    EXPECT_EQ(names, marks);
    // Each one-byte mark becomes a four-byte name and adds 3 bytes, so two marks would add 6. An
    // equal size also shows that nothing else was added or dropped.
    EXPECT_EQ(shown.size(), firstRawPage.size() + static_cast<size_t>(marks) * 3);
}

TEST_F(EndingStoryTest, EscapeSkipsToTheEndAndTheNextEscapeStillAsksForTheReview) {
    startPlaying();
    openStory(1);
    EXPECT_TRUE(et::pressKey(engine::Key::Escape));
    EXPECT_NE(et::findByName("storyHappyEnd"), nullptr);
    EXPECT_FALSE(storyLabel()->isVisible());
    EXPECT_EQ(reviewSee(), 0);
    // Back is taken here as the second escape: it closes the end screen just as another tap would.
    EXPECT_TRUE(et::pressKey(engine::Key::Back));
    EXPECT_EQ(reviewSee(), 1);
    EXPECT_FALSE(gift->isVisible());
}

// Story documents written for the test: a story of seven pages and one without any page.
class EditedStoryTest : public EndingStoryTest {
protected:
    void SetUp() override {
        EndingStoryTest::SetUp();
        // The real root is noted before it is replaced, because the loop still reads the shipped
        // documents from it and it is needed again as a search path.
        const std::string realRoot = engine::FileSystem::resourceRoot();
        const std::string root = writableDir() + "edited/";
        ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
        // Whichever document the language settles on carries the edited stories.
        for (const char* name : {"localized_ja.json", "localized_sh.json", "localized_zh.json", "localized_en.json"}) {
            std::string document = engine::FileSystem::readString(name);
            ASSERT_FALSE(document.empty()) << name;
            // A page counts only when a bar closes it, so the trailing bar makes seven pages and
            // the text without a bar makes none.
            replaceEnding(document, 0, "1|2|3|4|5|6|7|");
            replaceEnding(document, 1, "no page at all");
            ASSERT_TRUE(engine::FileSystem::writeFile(root + name, document)) << name;
        }
        engine::FileSystem::setResourceRoot(root);
        // The new root holds nothing but the four documents; all other resources must still be
        // found through the real one.
        engine::FileSystem::addSearchPath(realRoot);
        engine::FileSystem::addSearchPath(realRoot + "/artworks");
    }
    // Replaces the text of ENDING[0][k] (the first route's story of character k).
    static void replaceEnding(std::string& document, int k, const std::string& text) {
        size_t at = document.find("\"ENDING\"");
        ASSERT_NE(at, std::string::npos);
        // The inner search finds the bracket of the outer array and the outer search the next one,
        // which opens the first route's list.
        at = document.find('[', document.find('[', at) + 1);
        for (int skip = 0; skip <= k; ++skip) {
            at = document.find('"', at + 1);  // opening quote of string `skip`
            // Looks for the closing quote, stepping over a backslash and the character after it,
            // so an escaped quote inside the text does not end the string early.
            size_t end = at + 1;
            while (document[end] != '"') end += document[end] == '\\' ? 2 : 1;
            if (skip == k) {
                // Only what lies between the quotes is replaced. The new text goes in as it is, so
                // it must not need JSON escaping.
                document.replace(at + 1, end - at - 1, text);
                return;
            }
            // Continues from the closing quote, so that the next search finds the opening quote of
            // the following string.
            at = end;
        }
    }
};

TEST_F(EditedStoryTest, AStoryOfSevenPagesShowsEveryPage) {
    startPlaying();
    EndingStory& story = openStory(0);
    ASSERT_EQ(story.lastPage(), 6);
    for (int page = 0; page < 7; ++page) {
        EXPECT_EQ(storyLabel()->string(), std::to_string(page + 1));
        // No time passes between the taps, so even a page of one letter is still unfinished and
        // needs two of them.
        ASSERT_TRUE(tapStory());  // completes the one letter
        ASSERT_TRUE(tapStory());
    }
    EXPECT_NE(et::findByName("storyHappyEnd"), nullptr);
}

TEST_F(EditedStoryTest, AStoryWithoutPagesEndsOnTheFirstTapWithoutHappyEnd) {
    startPlaying();
    EndingStory& story = openStory(1);
    EXPECT_EQ(story.lastPage(), -1);
    // With no page to complete or turn, a single tap goes straight to the review and skips the end
    // screen.
    ASSERT_TRUE(tapStory());
    EXPECT_EQ(et::findByName("storyHappyEnd"), nullptr);
    EXPECT_EQ(reviewSee(), 1);
    EXPECT_FALSE(gift->isVisible());
}

}  // namespace
