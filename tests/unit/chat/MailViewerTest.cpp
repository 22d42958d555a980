// The mail viewer: the first opening's reveal, a reopening, the layout of long lines and
// the mends around the reveal.
#include <gtest/gtest.h>

#include "Chat/MailViewer.h"
#include "Chat/TalkLayer.h"
#include "ChatTest.h"
#include "GameEngine/DataManager.h"
#include "Main/LayerManager.h"
#include "Main/MainScene.h"
#include "Story/GameDataManager.h"
#include "Screens/ScreenStyle.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::ChatTest;

// Drives the mail viewer in two ways. Some tests play the story to its first waiting mail and tap
// that mail's card in the chat, so opening it also acts on the roster's answered count and read
// mark. The others put a viewer straight on the running scene with lines of their own, which
// leaves the layout as the only thing under test. Time moves only through runFor and runFrames, so
// the opacity of each line node can be checked between two steps of the reveal.
GameDataManager* roster() { return GameDataManager::getInstance(); }

// The story helper hands back the chat and the scene helper a viewer. Each test uses one of them,
// after which nodes are looked up by name.
class MailViewerTest : public ChatTest {
protected:
    // Plays character 0 in the open chat up to its first waiting mail.
    TalkLayer& playToFirstMail() {
        startPlaying();
        TalkLayer* talk = nullptr;
        // The chat is opened at the first question and reused for the later ones. Each question
        // gets choice 0, until the status turns to Mail.
        EXPECT_TRUE(advanceUntil([&] {
            if (roster()->getMessageStatus(0) == MessageStatus::Ready) {
                if (!talk) talk = &openChat(0);
                answerInChat(0, 0);
            }
            return roster()->getMessageStatus(0) == MessageStatus::Mail;
        }));
        // Needed when the mail comes before any question: the loop then never opened the chat.
        if (!talk) talk = &openChat(0);
        et::runFrames(2);
        return *talk;
    }
    // A missing node gives -1, so an expected 0 proves that the line exists and is still hidden.
    static int opacityOf(const std::string& name, engine::Node* root) {
        engine::Node* node = et::findByName(name, root);
        return node ? node->opacity() : -1;
    }
    // A viewer outside the story, on the running scene.
    std::shared_ptr<MailViewer> showViewer(const std::vector<std::string>& lines, bool seen) {
        MailViewer::Setup setup;
        setup.castCode = "M";
        setup.lines = lines;
        setup.seen = seen;
        auto viewer = MailViewer::create(setup);
        mainScene->addChild(viewer, 20);
        et::runFrames(1);
        return viewer;
    }
};

TEST_F(MailViewerTest, FirstOpeningRevealsALinePerSecondAndCompletesTheEntryThenAReopeningShowsAll) {
    TalkLayer& talk = playToFirstMail();
    // Taken before the tap, because opening the mail is what raises the count, not closing it or
    // reaching the last line.
    const int answered = roster()->getAnswered(0);
    ASSERT_EQ(roster()->getMailSize(0, 0), 4);
    ASSERT_TRUE(et::tapNode(et::findByName("mailCard0", talk.messageView())));
    MailViewer* viewer = talk.mailViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(roster()->getAnswered(0), answered + 1);  // opening completes the mail entry
    EXPECT_TRUE(viewer->isRevealing());
    EXPECT_FALSE(viewer->closeButton()->isVisible());
    EXPECT_FALSE(viewer->linesView()->isTouchEnabled());
    EXPECT_EQ(opacityOf("mailLine0", viewer), 255);
    EXPECT_EQ(opacityOf("mailLine1", viewer), 0);

    runFor(1.05f);
    EXPECT_EQ(opacityOf("mailLine1", viewer), 255);
    EXPECT_EQ(opacityOf("mailLine2", viewer), 0);
    runFor(1.0f);
    EXPECT_EQ(opacityOf("mailLine2", viewer), 255);
    EXPECT_FALSE(viewer->closeButton()->isVisible());
    runFor(1.0f);
    EXPECT_EQ(opacityOf("mailLine3", viewer), 255);
    EXPECT_FALSE(viewer->isRevealing());
    EXPECT_TRUE(viewer->closeButton()->isVisible());
    EXPECT_TRUE(viewer->linesView()->isTouchEnabled());
    // The last line is the player's reply, on the right with its mark.
    EXPECT_EQ(et::imageOf(et::findByName("mailLine3", viewer)), "TL/mail/frame_mail_re.png");

    ASSERT_TRUE(et::tapNode(viewer->closeButton()));
    EXPECT_EQ(talk.mailViewer(), nullptr);

    // Counted again after closing, so that the second opening is measured by itself and must add
    // nothing.
    const int afterFirst = roster()->getAnswered(0);
    ASSERT_TRUE(et::tapNode(et::findByName("mailCard0", talk.messageView())));
    viewer = talk.mailViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isRevealing());
    EXPECT_TRUE(viewer->closeButton()->isVisible());
    EXPECT_EQ(opacityOf("mailLine3", viewer), 255);
    EXPECT_EQ(roster()->getAnswered(0), afterFirst);
}

TEST_F(MailViewerTest, ATapCompletesTheReveal) {
    TalkLayer& talk = playToFirstMail();
    ASSERT_TRUE(et::tapNode(et::findByName("mailCard0", talk.messageView())));
    MailViewer* viewer = talk.mailViewer();
    ASSERT_TRUE(viewer->isRevealing());
    ASSERT_TRUE(et::tap({320, 480}));
    EXPECT_FALSE(viewer->isRevealing());
    EXPECT_EQ(opacityOf("mailLine3", viewer), 255);
    EXPECT_TRUE(viewer->closeButton()->isVisible());
    // Showing every line is not enough: a step left running would act later on a reveal that has
    // already ended.
    EXPECT_EQ(viewer->numberOfRunningActions(), 0u);
}

TEST_F(MailViewerTest, OpeningAMailOtherThanTheWaitingEntryCompletesNothing) {
    TalkLayer& talk = playToFirstMail();
    ASSERT_TRUE(et::tapNode(et::findByName("mailCard0", talk.messageView())));
    talk.closeBtnCallback(TalkLayer::CloseTarget::Mail);
    ASSERT_TRUE(advanceToQuestion(0));
    ASSERT_EQ(roster()->getMessageStatus(0), MessageStatus::Ready);
    // The first mail's mark is lost (a missing key loads as unread).
    DataManager::getInstance()->saveData("Mail_Readed_M_0_0", 0, true);
    // The waiting entry is now a question. The old mail counts as unread again, so only a check
    // against the waiting entry keeps this opening from completing that question.
    const int answered = roster()->getAnswered(0);
    ASSERT_TRUE(et::tapNode(et::findByName("mailCard0", talk.messageView())));
    ASSERT_NE(talk.mailViewer(), nullptr);
    EXPECT_EQ(roster()->getAnswered(0), answered);
    EXPECT_EQ(roster()->getMessageStatus(0), MessageStatus::Ready);
}

TEST_F(MailViewerTest, AMailWithoutLinesCanBeClosedAtOnce) {
    startPlaying();
    // With no lines there is no last step to bring up the close button, so it has to be visible
    // from the start.
    auto viewer = showViewer({}, false);
    EXPECT_FALSE(viewer->isRevealing());
    EXPECT_TRUE(viewer->closeButton()->isVisible());
}

TEST_F(MailViewerTest, LongLinesTakeTallerBubblesAndTheRevealStopsAtTheBottomEnd) {
    startPlaying();
    std::string fourLines;  // words up to four lines of the mail's 22-point text
    // Measuring with a real label finds the wrap point from the font itself, so no fixed word
    // count has to be kept in step with it.
    while (ScreenStyle::label(fourLines, 22, engine::Color3::black(), engine::Size(350, 500))->lineCount() < 4)
        fourLines += "word ";
    auto probe = showViewer({fourLines}, true);
    const float viewHeight = probe->linesView()->contentSize().height;
    ASSERT_FLOAT_EQ(viewHeight, 580.0f - 160.0f);
    probe->removeFromParent();

    // The leading "|" makes the last line a reply; the others are sender lines.
    auto viewer = showViewer({fourLines, "one", "two", "|three"}, false);
    engine::ScrollView* view = viewer->linesView();
    engine::Node* first = et::findByName("mailLine0", viewer.get());
    const std::string image = et::imageOf(first);
    ASSERT_EQ(image, "TL/mail/frame_mail_2.png");
    const float inner = view->innerContainerSize().height;
    // Three short rows take 140 each and the four-line row takes 30 more: 420 + 170 = 590. That is
    // 170 more than the 420 view, so the reveal has to scroll.
    EXPECT_FLOAT_EQ(inner, 4 * 140 + 30);
    // Half of the extra 30 moves the taller bubble's centre down: 590 - 75 - 15 = 500. The next
    // row carries the full 30: 590 - 75 - 140 - 30 = 345.
    EXPECT_FLOAT_EQ(first->position().y, inner - 75.0f - 15.0f);
    EXPECT_FLOAT_EQ(et::findByName("mailLine1", viewer.get())->position().y, inner - 75.0f - 140.0f - 30.0f);
    EXPECT_EQ(et::imageOf(et::findByName("mailLine3", viewer.get())), "TL/mail/frame_mail_re.png");

    // Checks at 0, 1, 2 and 3 seconds catch an overshoot during the reveal that the final position
    // alone would hide.
    for (int second = 0; second <= 3; ++second) {
        EXPECT_LE(view->innerContainerPosition().y, 0.0f) << second;  // never past the bottom end
        runFor(1.0f);
    }
    EXPECT_FLOAT_EQ(view->innerContainerPosition().y, 0.0f);
    EXPECT_EQ(viewer->revealedHeight(), 170 + 3 * 140);
}

TEST_F(MailViewerTest, TheTextOfEveryLineStaysInsideItsBubble) {
    startPlaying();
    // Words up to exactly `lines` lines of the mail's 22-point text in its 350-point width.
    const auto textOfLines = [](int lines) {
        std::string text;
        while (ScreenStyle::label(text, 22, engine::Color3::black(), engine::Size(350, 500))->lineCount() < lines)
            text += "word ";
        return text;
    };
    // Up to three lines use the plain frame, four use "_2" and five or more use "_3". Seven and
    // nine lines both end at six drawn, which is where truncation must be reported.
    const struct {
        int lines;
        const char* suffix;
        int shown;  // lines drawn: beyond six the text is cut to the bubble
    } cases[] = {
        {1, "", 1}, {2, "", 2}, {3, "", 3}, {4, "_2", 4}, {5, "_3", 5}, {6, "_3", 6}, {7, "_3", 6}, {9, "_3", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::string text = textOfLines(c.lines);
        // The same text goes in as a sender line and as a reply, so both frame families are
        // measured with equal content.
        auto viewer = showViewer({text, "|" + text}, true);
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE(j == 0 ? "sender line" : "reply line");
            engine::Node* bubble = et::findByName(engine::format("mailLine%d", j), viewer.get());
            auto* label = dynamic_cast<engine::Label*>(et::findByName(engine::format("mailText%d", j), viewer.get()));
            ASSERT_NE(bubble, nullptr);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(et::imageOf(bubble),
                      engine::format("TL/mail/frame_mail%s%s.png", j == 0 ? "" : "_re", c.suffix));
            EXPECT_EQ(label->lineCount(), c.shown);
            EXPECT_EQ(label->isTruncated(), c.lines > c.shown);

            const engine::Rect outer = bubble->boundingBox();
            const engine::Rect box = label->boundingBox();
            EXPECT_GE(box.minX(), outer.minX());
            EXPECT_LE(box.maxX(), outer.maxX());
            EXPECT_GE(box.minY(), outer.minY());
            EXPECT_LE(box.maxY(), outer.maxY());
            // The lines are drawn as a stack centred in the label's box.
            ASSERT_EQ(label->verticalAlignment(), engine::TextVAlign::Center);
            const int n = label->lineCount();
            // n lines have n - 1 gaps between them. The label's box may fit while its text spills
            // over, so the text's own height is laid around the box's middle and checked against
            // the bubble too.
            const float textHeight = n * label->lineHeight() + (n - 1) * label->lineSpacing();
            const float middle = box.minY() + box.size.height / 2.0f;
            EXPECT_LE(textHeight, box.size.height);
            EXPECT_GE(middle - textHeight / 2.0f, outer.minY());
            EXPECT_LE(middle + textHeight / 2.0f, outer.maxY());
        }
        // Six lines is the fullest bubble that is not cut, so this is the case kept as a picture.
        if (c.lines == 6) {
            EXPECT_FALSE(captureTo("mail_six_lines").empty());
        }
        viewer->removeFromParent();
    }
}

TEST_F(MailViewerTest, ClosingTheMailOrTheChatMidRevealEndsTheRevealWithIt) {
    TalkLayer& talk = playToFirstMail();
    ASSERT_TRUE(et::tapNode(et::findByName("mailCard0", talk.messageView())));
    ASSERT_TRUE(talk.mailViewer()->isRevealing());
    // The reveal's steps belong to the viewer, not to the chat: nothing of them is left on
    // the chat, which would keep the overlay manager from opening it again.
    EXPECT_EQ(talk.numberOfRunningActions(), 0u);
    // A weak pointer does not keep the viewer alive, so its expiry shows that no action or parent
    // still holds it.
    std::weak_ptr<engine::Node> viewer = talk.mailViewer()->shared_from_this();
    ASSERT_TRUE(et::pressKey(engine::Key::Escape));
    EXPECT_TRUE(viewer.expired());
    runFor(3.0f);  // the later steps went with the viewer
    EXPECT_EQ(talk.mailViewer(), nullptr);

    ASSERT_TRUE(et::tapNode(et::findByName("mailCard0", talk.messageView())));
    viewer = talk.mailViewer()->shared_from_this();
    // This time the whole chat closes with the mail still open, and the viewer has to go with it.
    talk.closeBtnCallback(TalkLayer::CloseTarget::Chat);
    runFor(0.2f);
    EXPECT_TRUE(viewer.expired());
    LayerManager::getInstance()->showTalkLayer(0);
    EXPECT_TRUE(talk.isBuilt());
    EXPECT_EQ(roster()->readed(0, false, true, 0), 1);  // the mail stays read
}

}  // namespace
