// Captures of the chat for looking at: a long conversation, the choice panel, a mail, both
// ending cards and a five-line bubble, in each language.
#include <gtest/gtest.h>

#include "Chat/MailViewer.h"
#include "Chat/SpeechBubble.h"
#include "Chat/TalkLayer.h"
#include "ChatTest.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "Main/LayerManager.h"
#include "Main/ReviewPrompt.h"
#include "Main/MainScene.h"
#include "Screens/ScreenStyle.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::ChatTest;

GameDataManager* roster() { return GameDataManager::getInstance(); }

// Test names by the language's folder ("" is Japanese).
std::string languageName(const ::testing::TestParamInfo<const char*>& info) {
    // Looks at the first character: "" starts with the terminator and becomes "ja", while "sh"
    // stays "sh". GoogleTest does not accept an empty test name.
    return *info.param ? info.param : "ja";
}

class ChatCaptureTest : public ChatTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Keeps the languages' captures apart: "mail" gives "chat_mail_zh" for "zh" and "chat_mail_ja"
    // for "".
    std::string name(const std::string& what) const {
        const std::string language = GetParam();
        return "chat_" + what + "_" + (language.empty() ? "ja" : language);
    }
    // Plays character 0 answering `choice` until `stop` holds, opening mails on the way.
    TalkLayer& play(int choice, const std::function<bool()>& stop) {
        startPlaying(GetParam());
        TalkLayer* talk = nullptr;
        // `stop` is asked before anything is answered, so the conversation is left exactly in the
        // state the caller waits for. The chat is opened once, at the first status other than
        // NoReady, and answers are given only while a question is ready.
        EXPECT_TRUE(advanceUntil([&] {
            if (stop()) return true;
            const MessageStatus status = roster()->getMessageStatus(0);
            if (!talk && status != MessageStatus::NoReady) talk = &openChat(0);
            if (status == MessageStatus::Ready) answerInChat(0, choice);
            if (status == MessageStatus::Mail) {
                advanceToQuestion(0);
            }
            return false;
        }, 900));
        // `stop` may hold, or the wait may fail, before the chat was opened; the returned
        // reference needs a layer either way.
        if (!talk) talk = &openChat(0);
        // At 1/60 s a frame this is 150 frames, time for the chat to move on before a capture.
        runFor(2.5f);
        return *talk;
    }
};

TEST_P(ChatCaptureTest, LongConversationPanelAndGoodEnding) {
    // Both conditions count: with 7 answers and a question ready, play answers it; with 8 it stops
    // and leaves the question waiting, so the choice panel can be opened below.
    TalkLayer& talk = play(0, [] { return roster()->getAnswered(0) >= 8 && roster()->getMessageStatus(0) == MessageStatus::Ready; });
    EXPECT_FALSE(captureTo(name("long")).empty());
    talk.messageView()->jumpToTop();
    et::runFrames(1);
    EXPECT_FALSE(captureTo(name("long_top")).empty());
    talk.massageBtnCallback(TalkLayer::ChoiceRequest::open());
    et::runFrames(1);
    ASSERT_TRUE(talk.isChoiceOpen());
    EXPECT_FALSE(captureTo(name("choices")).empty());
    // Closed again before the loop below goes on answering.
    talk.massageBtnCallback(TalkLayer::ChoiceRequest::close());

    while (!roster()->isFinish(0)) {
        ASSERT_TRUE(advanceToQuestion(0));
        // Advancing can end the story instead of reaching a question, so the state is checked
        // again before answering.
        if (!roster()->isFinish(0)) {
            ASSERT_TRUE(answerInChat(0, 0));
        }
    }
    runFor(2.5f);
    EXPECT_FALSE(captureTo(name("good_end")).empty());
}

TEST_P(ChatCaptureTest, Mail) {
    // Stops as soon as the mail arrives, before play's own mail branch can advance past it, so the
    // card is captured before this test opens the mail.
    TalkLayer& talk = play(0, [] { return roster()->getMessageStatus(0) == MessageStatus::Mail; });
    et::runFrames(2);
    // The card's "open" label ends clear of the envelope drawn over the card's right 155 points.
    engine::Node* card = et::findByName("mailCard0", talk.messageView());
    engine::Node* tag = et::findByName("mailCardTag0", talk.messageView());
    ASSERT_TRUE(card && tag);
    // With the card's right edge at 500, for example, the label may reach 345 at most.
    EXPECT_LE(tag->boundingBox().maxX(), card->boundingBox().maxX() - 155.0f);
    EXPECT_GE(tag->boundingBox().minY(), card->boundingBox().minY());
    EXPECT_FALSE(captureTo(name("mail_card")).empty());
    talk.mailBtnCallback(0);
    runFor(3.5f);
    ASSERT_NE(talk.mailViewer(), nullptr);
    EXPECT_FALSE(captureTo(name("mail")).empty());
}

TEST_P(ChatCaptureTest, BadEnding) {
    // Gives choice 1 to every question until the story finishes; the good ending above comes from
    // choice 0.
    play(1, [] { return roster()->isFinish(0); });
    EXPECT_FALSE(captureTo(name("bad_end")).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ChatCaptureTest, ::testing::Values("", "sh", "zh"), languageName);

class FiveLineBubbleTest : public ChatTest {};

TEST_F(FiveLineBubbleTest, TheBubbleHoldsAllFiveLines) {
    startPlaying();
    std::string text;
    // Adds a word at a time and stops at the first text that wraps to five lines. It measures at
    // width 340, while the label shown is 350 wide, so the line count is asserted again below.
    while (ScreenStyle::label(text, 27, engine::Color3::black(), engine::Size(340, 1000))->lineCount() < 5)
        text += "ことばを ";
    auto strip = SpeechBubble::build(SpeechBubble::Side::Character, 5);
    strip->setPosition(300, 500);
    // Added at 30 and the label at 31, so the text is drawn over the bubble.
    mainScene->addChild(strip, 30);
    auto label = ScreenStyle::label(text, 27, engine::Color3(51, 51, 51), engine::Size(350, 5 * 30));
    label->setLineHeight(SpeechBubble::kLineHeight);
    label->setVerticalAlignment(engine::TextVAlign::Center);
    label->setPosition(310, 500);
    mainScene->addChild(label, 31);
    et::runFrames(1);
    ASSERT_EQ(label->lineCount(), 5);
    // The caps' inner edges lie 4 x 30 apart; the five lines fit between their outer edges.
    const float bubbleHeight = 4 * 30 + 2 * SpeechBubble::capHeight(SpeechBubble::Side::Character);
    // With a line height of 30, the lines take 150 against 120 plus two caps, so each cap would
    // have to be at least 15 high.
    EXPECT_LE(5 * label->lineHeight(), bubbleHeight);
    EXPECT_FALSE(captureTo("chat_five_line_bubble").empty());
}

}  // namespace

namespace {

class TabletChatCaptureTest : public vntest::ChatTest {};

TEST_F(TabletChatCaptureTest, TheChatSpansTheWiderTabletScreen) {
    // Replaces the 640 x 960 frame from SetUp before play starts, so the chat is built with the
    // tablet's metrics.
    useFrame(768, 1024);
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    ASSERT_TRUE(answerInChat(0, 0));
    runFor(2.5f);
    talk.massageBtnCallback(TalkLayer::ChoiceRequest::open());
    ASSERT_TRUE(advanceToQuestion(0));
    talk.massageBtnCallback(TalkLayer::ChoiceRequest::open());
    et::runFrames(1);
    // The answer bubbles keep 10 points to the right edge of the wider screen.
    engine::Node* answer = et::findByName("answerBubble", talk.messageView());
    ASSERT_NE(answer, nullptr);
    // Compares with the current metrics, which useFrame has updated, rather than with a fixed
    // width.
    EXPECT_FLOAT_EQ(answer->boundingBox().maxX(), ScreenMetrics::current().size.x - 10.0f);
    EXPECT_FALSE(captureTo("chat_tablet").empty());
}

}  // namespace

namespace {

class ReviewCaptureTest : public vntest::ChatTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReviewCaptureTest, PageZeroOverTheMainScreen) {
    startPlaying(GetParam());
    // Saved while the main scene is already running; the prompt is expected to show within the
    // next two frames.
    DataManager::getInstance()->saveData("reviewSee", 1, true);
    engine::testing::runFrames(2);
    ASSERT_TRUE(LayerManager::getInstance()->reviewPrompt()->isShowing());
    const std::string language = GetParam();
    EXPECT_FALSE(captureTo("chat_review_" + (language.empty() ? std::string("ja") : language)).empty());
}

// A parameterized suite needs an instantiation of its own; the one for ChatCaptureTest does not
// cover this class.
INSTANTIATE_TEST_SUITE_P(Languages, ReviewCaptureTest, ::testing::Values("", "sh", "zh"), languageName);

}  // namespace
