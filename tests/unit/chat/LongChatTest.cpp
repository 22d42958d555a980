// The chat's history at length: heights laid out before anything is drawn, rows built only
// near the visible window and kept when a message comes, and a long history scrolled from
// its top to its bottom end showing every entry once and in order.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <set>
#include <vector>

#include "Chat/ChatCanvas.h"
#include "Chat/ChatRowView.h"
#include "Chat/TalkLayer.h"
#include "ChatTest.h"
#include "GameEngine/ScreenMetrics.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/View.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::ChatTest;

GameDataManager* roster() { return GameDataManager::getInstance(); }

class LongChatTest : public ChatTest {
protected:
    // Character 0's conversation played to its good end through the chat (20 entries, mails
    // and multi-line texts among them).
    TalkLayer& playToTheEnd() {
        startPlaying();
        EXPECT_TRUE(advanceToQuestion(0));
        TalkLayer& talk = openChat(0);
        while (!roster()->isFinish(0)) {
            EXPECT_TRUE(advanceToQuestion(0));
            if (roster()->isFinish(0) || !answerInChat(0, 0)) break;
        }
        runFor(2.0f);
        return talk;
    }
    // Plays to the end and leaves the finished chat's beating heart alone for three seconds:
    // every frame is the heart's region, nothing outside it changes, and the frame left on
    // screen is the one a whole redraw of that moment makes.
    void expectTheHeartAloneRedrawnOverAnUnchangedRest();
    // The built rows' nodes in the order the view draws them, with their row numbers.
    static std::vector<size_t> rowsAsDrawn(const TalkLayer& talk) {
        std::vector<size_t> rows;
        for (const auto& child : talk.messageView()->innerContainer()->children())
            for (size_t r = 0; r < talk.layout().rows().size(); ++r)
                if (talk.rowNode(r) == child.get()) rows.push_back(r);
        return rows;
    }
};

TEST_F(LongChatTest, LaidOutHeightsEqualTheHeightsTheRowsAreDrawnWith) {
    TalkLayer& talk = playToTheEnd();
    ASSERT_TRUE(roster()->isFinish(0));
    const auto& rows = talk.layout().rows();
    ASSERT_GT(rows.size(), 20u);
    bool multiLine = false;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        auto scratch = engine::Node::create();
        ChatCanvas canvas;
        canvas.parent = scratch.get();
        canvas.width = ScreenMetrics::current().size.x;
        canvas.centerX = ScreenMetrics::current().center.x;
        canvas.castCode = roster()->castCode();
        canvas.font = ScreenStyle::bodyFont();
        EXPECT_EQ(ChatRowView::draw(canvas, row), row.bottom);
        for (const auto& node : scratch->children())
            if (auto* label = dynamic_cast<engine::Label*>(node.get())) {
                EXPECT_FALSE(label->hasPictures()) << "a row's text was drawn before it was shown";
                multiLine = multiLine || label->lineCount() > 2;
            }
    }
    EXPECT_TRUE(multiLine) << "no text of three lines or more: the line counts went untested";
    EXPECT_EQ(talk.contentHeight(), rows.back().bottom + 120);
    EXPECT_FLOAT_EQ(talk.messageView()->innerContainerSize().height, static_cast<float>(talk.contentHeight()));
}

TEST_F(LongChatTest, ANewMessageKeepsTheNodesOfTheRowsBeforeIt) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    for (int answered = 0; answered < 4; ++answered) {
        ASSERT_TRUE(advanceToQuestion(0));
        ASSERT_TRUE(answerInChat(0, 0));
    }
    runFor(1.0f);
    // The rows of the entries before the last completed one are kept; remember them.
    const int completed = roster()->getAnswered(0);
    std::vector<std::pair<size_t, engine::Node*>> kept;
    for (size_t r = 0; r < talk.layout().rows().size(); ++r)
        if (talk.rowNode(r) && talk.layout().rows()[r].entry >= 0 && talk.layout().rows()[r].entry < completed - 1)
            kept.emplace_back(r, talk.rowNode(r));
    ASSERT_GE(kept.size(), 2u);
    const size_t rowsBefore = talk.layout().rows().size();

    const int height = talk.contentHeight();
    ASSERT_TRUE(advanceUntil([&] { return talk.contentHeight() != height; }));
    ASSERT_GT(talk.layout().rows().size(), rowsBefore);
    // Those still near the view (the list grew at the bottom, where the view is) are the
    // same nodes; the others were let go, not built again.
    int same = 0;
    for (const auto& [r, node] : kept) {
        if (!talk.rowNode(r)) continue;
        EXPECT_EQ(talk.rowNode(r), node) << "row " << r << " was built again";
        ++same;
    }
    EXPECT_GE(same, 2);
    // The new message is built and shown at the bottom end, where the player was.
    EXPECT_NE(talk.rowNode(talk.layout().rows().size() - 1), nullptr);
    EXPECT_FLOAT_EQ(talk.messageView()->innerContainerPosition().y, -1.0f);
}

TEST_F(LongChatTest, ScrolledFromTopToBottomTheHistoryShowsEveryEntryOnceInOrder) {
    TalkLayer& talk = playToTheEnd();
    engine::ScrollView* view = talk.messageView();
    const auto& rows = talk.layout().rows();
    ASSERT_GT(view->innerContainerSize().height, 3.0f * view->contentSize().height) << "too short to scroll";
    view->jumpToTop();
    et::runFrames(1);
    const engine::Vec2 over = view->convertToWorldSpace({view->contentSize().width / 2.0f, view->contentSize().height / 2.0f});

    std::vector<size_t> firstSeen;
    std::set<size_t> seen;
    int shots = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const std::vector<size_t> drawn = rowsAsDrawn(talk);
        // Every row has at most one node, and the nodes draw in the history's order.
        EXPECT_EQ(drawn.size(), talk.builtRowCount());
        for (size_t k = 1; k < drawn.size(); ++k) EXPECT_LT(drawn[k - 1], drawn[k]);
        EXPECT_LT(talk.builtRowCount(), rows.size()) << "the whole history is built";
        // Every row inside the visible window is built.
        const float inner = view->innerContainerSize().height;
        const float top = inner + view->innerContainerPosition().y - view->contentSize().height;
        const float bottom = top + view->contentSize().height;
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].bottom > top && rows[r].top < bottom) {
                EXPECT_NE(talk.rowNode(r), nullptr) << "row " << r << " is in view but not built";
                if (seen.insert(r).second) firstSeen.push_back(r);
            }
        if (step == 0 || step == 25) captureTo(step == 0 ? "chat_long_history_top" : "chat_long_history_middle");
        if (view->innerContainerPosition().y >= -0.5f) break;
        et::turnWheel(over, -1);
        et::runFrames(1);
        ++shots;
    }
    captureTo("chat_long_history_bottom");
    EXPECT_GT(shots, 25);
    EXPECT_EQ(seen.size(), rows.size()) << "not every row came into view";
    for (size_t k = 1; k < firstSeen.size(); ++k) EXPECT_LT(firstSeen[k - 1], firstSeen[k]);
}

void LongChatTest::expectTheHeartAloneRedrawnOverAnUnchangedRest() {
    playToTheEnd();
    engine::Node* heart = inChat("endHeart");
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(heart->isVisibleInTree()) << "not the good ending";
    engine::Director& director = engine::Director::instance();
    runFor(1.0f);
    SDL_Surface* still = director.view()->readPixels();
    ASSERT_NE(still, nullptr);

    const uint64_t presented = director.framesPresented(), regions = director.regionFramesPresented();
    runFor(3.0f);
    // The beat goes on (three pictures, 0.15 s each), and every frame it costs is the heart's.
    const uint64_t beats = director.framesPresented() - presented;
    EXPECT_GE(beats, 15u);
    EXPECT_EQ(director.regionFramesPresented() - regions, beats);

    SDL_Surface* beating = director.view()->readPixels();
    ASSERT_NE(beating, nullptr);
    const engine::Vec2 low = heart->convertToWorldSpace({0, 0});
    const engine::Vec2 high = heart->convertToWorldSpace(heart->contentSize().asVec2());
    // Outside the heart (one point around it) not one pixel changed.
    int changedOutside = 0;
    for (int y = 0; y < still->h; ++y)
        for (int x = 0; x < still->w; ++x) {
            const engine::Vec2 design = director.view()->frameToDesign({static_cast<float>(x), static_cast<float>(y)});
            if (design.x >= low.x - 1 && design.x <= high.x + 1 && design.y >= low.y - 1 && design.y <= high.y + 1)
                continue;
            const auto* a = static_cast<const Uint32*>(still->pixels) + y * (still->pitch / 4) + x;
            const auto* b = static_cast<const Uint32*>(beating->pixels) + y * (beating->pitch / 4) + x;
            if (*a != *b) ++changedOutside;
        }
    EXPECT_EQ(changedOutside, 0);

    // What the region frames left on screen is what a whole frame of the same moment draws.
    director.drawFrame();
    SDL_Surface* whole = director.view()->readPixels();
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->h * whole->pitch, beating->h * beating->pitch);
    EXPECT_EQ(std::memcmp(whole->pixels, beating->pixels, static_cast<size_t>(whole->h * whole->pitch)), 0);
    SDL_FreeSurface(still);
    SDL_FreeSurface(beating);
    SDL_FreeSurface(whole);
}

TEST_F(LongChatTest, TheBeatingEndHeartRedrawsTheHeartAloneOverAnUnchangedRest) {
    expectTheHeartAloneRedrawnOverAnUnchangedRest();
}

// A view that loses its frame at present (an accelerated window) keeps it in a texture.
TEST_F(LongChatTest, OnAViewThatLosesItsFrameTheHeartIsRedrawnOverTheKeptTexture) {
    engine::View* view = engine::Director::instance().view();
    view->setKeepsFrameForTests(false);
    ASSERT_FALSE(view->keepsFrameBetweenPresents());
    expectTheHeartAloneRedrawnOverAnUnchangedRest();
}

}  // namespace
