// The chat view through the real story engine: opening, the build, the view sizes
// around the choice panel, both endings and their dialogs, the poll and the swipe.
#include <gtest/gtest.h>

#include <functional>

#include "Chat/TalkLayer.h"
#include "ChatTest.h"
#include "Gallery/ProfileLayer.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/Host.h"
#include "GameEngine/LocaleManager.h"
#include "GameEngine/ScreenMetrics.h"
#include "Main/LayerManager.h"
#include "DialogManager.h"
#include "DialogSubject.h"
#include "Gallery/GiftLayer.h"
#include "ScreenDialogs.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::ChatTest;

GameDataManager* roster() { return GameDataManager::getInstance(); }

std::string localized(const std::string& key, std::vector<int> path) {
    return LocaleManager::getInstance()->getString(key, path, "");
}

class TalkLayerTest : public ChatTest {};

TEST_F(TalkLayerTest, OpeningOnAWaitingFirstMessageBuildsOnceAndRunsTheGaugeUp) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    LayerManager::getInstance()->showTalkLayer(0);
    TalkLayer& talk = chat();
    EXPECT_EQ(talk.lastBuildPasses(), 1);  // heights are laid out before anything is built
    EXPECT_EQ(LayerManager::getInstance()->currentCharacter(), 0);
    EXPECT_FALSE(talk.isSwipeEnabled());
    EXPECT_FLOAT_EQ(talk.position().x, ScreenMetrics::current().size.x);

    runFor(0.2f);
    EXPECT_FLOAT_EQ(talk.position().x, 0.0f);
    EXPECT_TRUE(talk.isSwipeEnabled());
    engine::ScrollView* view = talk.messageView();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->contentSize().height, 960.0f - 85.0f - 68.0f + 10.0f - 185.0f);
    EXPECT_FLOAT_EQ(view->position().y, 185.0f);
    EXPECT_EQ(et::findByName("bubble", view) != nullptr, true);
    EXPECT_EQ(et::findByName("answerBubble", view), nullptr);
    EXPECT_EQ(roster()->readed(0, false, false, 0), 0);  // opening marks the chat read

    runFor(1.0f);
    EXPECT_FLOAT_EQ(talk.heartGauge()->percentage(), 50.0f);
    EXPECT_EQ(talk.motionLabel()->string(), "50%");
}

TEST_F(TalkLayerTest, TheChoicePanelResizesTheListAndTheWallpaperClosesItWithoutAnswering) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    engine::ScrollView* view = talk.messageView();

    ASSERT_TRUE(et::tapNode(inChat("messageButton")));
    et::runFrames(1);
    EXPECT_TRUE(talk.isChoiceOpen());
    EXPECT_FLOAT_EQ(view->contentSize().height, 960.0f - 85.0f - 58.0f - 440.0f);
    EXPECT_FLOAT_EQ(view->position().y, 440.0f);
    EXPECT_FLOAT_EQ(view->innerContainerPosition().y, -255.0f);  // a short list shows its top
    for (int place = 0; place < 3; ++place)
        EXPECT_NE(et::findByText(roster()->getChoice(0, place), &talk), nullptr) << place;

    ASSERT_TRUE(et::tapNode(inChat("wallpaper")));
    et::runFrames(1);
    EXPECT_FALSE(talk.isChoiceOpen());
    EXPECT_EQ(inChat("choicePanel"), nullptr);
    EXPECT_FLOAT_EQ(view->contentSize().height, 960.0f - 85.0f - 58.0f - 185.0f);
    EXPECT_FLOAT_EQ(view->position().y, 185.0f);
    EXPECT_EQ(roster()->getAnswered(0), 0);
    EXPECT_EQ(roster()->getMessageStatus(0), MessageStatus::Ready);

    // With the panel closed the wallpaper does nothing.
    ASSERT_TRUE(et::tapNode(inChat("wallpaper")));
    EXPECT_FALSE(talk.isChoiceOpen());
}

TEST_F(TalkLayerTest, ANewEntryWhileThePanelIsOpenClosesItWithoutAnswering) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    ASSERT_TRUE(answerInChat(0, 0));
    ASSERT_TRUE(advanceToQuestion(0));
    ASSERT_TRUE(et::tapNode(inChat("messageButton")));
    ASSERT_TRUE(talk.isChoiceOpen());
    const int answered = roster()->getAnswered(0);
    // What the poll does when an entry arrives: the rebuild removes the panel.
    talk.setupScrollView(true);
    EXPECT_FALSE(talk.isChoiceOpen());
    EXPECT_EQ(inChat("choicePanel"), nullptr);
    EXPECT_EQ(roster()->getAnswered(0), answered);
}

TEST_F(TalkLayerTest, AGoodEndingThroughThePanelShowsTheCardTheBeatingHeartAndTheDialog) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);

    ASSERT_TRUE(answerInChat(0, 0));  // +20
    EXPECT_EQ(roster()->getMotion(0), 70);
    EXPECT_NE(inChat("headerFlashPlus"), nullptr);
    EXPECT_NE(et::findByName("answerEffectPlus", talk.messageView()), nullptr);
    EXPECT_NE(et::findByName("answerBubble", talk.messageView()), nullptr);
    EXPECT_EQ(talk.motionLabel()->string(), "70%");
    runFor(0.3f);
    EXPECT_EQ(talk.heartGauge()->opacity(), 125);  // dimmed while the flash plays
    runFor(0.4f);
    EXPECT_FLOAT_EQ(talk.heartGauge()->percentage(), 70.0f);
    EXPECT_EQ(talk.heartGauge()->opacity(), 255);
    runFor(2.0f);
    EXPECT_EQ(inChat("headerFlashPlus"), nullptr);  // the effects remove themselves
    EXPECT_EQ(et::findByName("answerEffectPlus", talk.messageView()), nullptr);

    int questions = 1;
    while (!roster()->isFinish(0)) {
        ASSERT_TRUE(advanceToQuestion(0));
        if (roster()->isFinish(0)) break;
        ASSERT_TRUE(answerInChat(0, 0)) << questions;
        ++questions;
    }
    // Every question of the first character's script was answered through the panel.
    int scripted = 0;
    for (int k = 0;; ++k) {
        const std::string entry = localized("M_Q", {0, k});
        if (entry == "M_Q") break;
        if (entry.find('|') == std::string::npos) ++scripted;
    }
    EXPECT_EQ(questions, scripted);
    EXPECT_EQ(roster()->getMotion(0), 100);
    runFor(2.0f);

    auto* text = dynamic_cast<engine::Label*>(et::findByName("endText", talk.messageView()));
    ASSERT_NE(text, nullptr);
    const int variant = goodEndVariant(roster()->castCode(), 0);
    EXPECT_EQ(text->string(), "Congratulations!\n" + localized("MSG_NAME", {0, 0}) + localized("GOOD_END_TXT", {variant}));
    EXPECT_TRUE(inChat("endHeart")->isVisible());
    EXPECT_FALSE(inChat("heartFrame")->isVisible());
    EXPECT_FALSE(inChat("heartGauge")->isVisible());

    // The message button is inert after the end.
    ASSERT_TRUE(et::tapNode(inChat("messageButton")));
    EXPECT_FALSE(talk.isChoiceOpen());

    ASSERT_TRUE(et::tapNode(et::findByName("endCard", talk.messageView())));
    EXPECT_EQ(host.last("showYNDialog"), "showYNDialog Congratulations ! |" + localized("MSG_NAME", {0, 0}) +
                                             localized("GOOD_END_TXT", {variant}) + "|" +
                                             localized("GOOD_END_CONFIRM", {0}) + "|" +
                                             localized("GOOD_END_CONFIRM", {1}));
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject::chatEnding(0));
    // A yes is no video and restarts nothing: the session opens the gift instead.
    DialogManager::onClickYes();
    runFor(0.6f);
    EXPECT_EQ(host.count("showUnionVideo"), 0);
    EXPECT_TRUE(LayerManager::getInstance()->giftLayer()->isVisible());
    EXPECT_TRUE(roster()->isFinish(0));
}

TEST_F(TalkLayerTest, ABadEndingOffersTheVideoOnTheWayAndItsDialogRetriesTheConversation) {
    host.videoReady = true;
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    EXPECT_EQ(et::findByName("videoPrompt", talk.messageView()), nullptr);  // affection 50

    ASSERT_TRUE(answerInChat(0, 1));  // -30
    EXPECT_EQ(roster()->getMotion(0), 20);
    EXPECT_NE(inChat("headerFlashMinus"), nullptr);
    EXPECT_NE(et::findByName("answerEffectMinus", talk.messageView()), nullptr);
    EXPECT_EQ(engine::testing::imageOf(talk.heartGauge()->sprite().get()), "TL/heart_EF/tl_hart_M_max.png");
    EXPECT_EQ(talk.motionLabel()->string(), "20%");
    ASSERT_NE(et::findByName("videoPrompt", talk.messageView()), nullptr);  // 20 and a video ready
    ASSERT_TRUE(et::tapNode(et::findByName("videoPrompt", talk.messageView())));
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject::chatVideoOffer(0));
    EXPECT_EQ(host.last("showYNDialog"), "showYNDialog " + localized("RECOVER_TXT", {0}) + "|" +
                                             localized("RECOVER_TXT", {1}) + "|" + localized("RECOVER_TXT", {2}) +
                                             "|" + localized("RECOVER_TXT", {3}));

    while (!roster()->isFinish(0)) {
        ASSERT_TRUE(advanceToQuestion(0));
        if (roster()->isFinish(0)) break;
        ASSERT_TRUE(answerInChat(0, 1));
    }
    EXPECT_EQ(roster()->getMotion(0), 0);
    auto* text = dynamic_cast<engine::Label*>(et::findByName("endText", talk.messageView()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), "BAD END\n" + LocaleManager::getInstance()->getString("BAD_END_M_MSG", ""));
    EXPECT_EQ(et::findByName("videoPrompt", talk.messageView()), nullptr);  // the end card replaces it
    EXPECT_FALSE(inChat("endHeart")->isVisible());

    ASSERT_TRUE(et::tapNode(et::findByName("endCard", talk.messageView())));
    EXPECT_EQ(host.last("showYNDialog"), "showYNDialog BAD END..|" + localized("RETRY_TXT", {0}) + "|" +
                                             localized("RETRY_TXT", {1}) + "|" + localized("RETRY_TXT", {2}));
    EXPECT_EQ(ScreenDialogs::asked(), DialogSubject::chatEnding(0));
    DialogManager::onClickYes();
    runFor(0.6f);
    EXPECT_EQ(host.count("showUnionVideo"), 0);
    EXPECT_FALSE(roster()->isFinish(0));
    EXPECT_EQ(roster()->getAnswered(0), 0);

    // The restarted conversation's first message comes back into the open chat.
    ASSERT_TRUE(advanceToQuestion(0));
    runFor(0.6f);
    EXPECT_EQ(et::findByName("endCard", talk.messageView()), nullptr);
    EXPECT_EQ(et::findByName("answerBubble", talk.messageView()), nullptr);
    EXPECT_NE(et::findByName("bubble", talk.messageView()), nullptr);
}

TEST_F(TalkLayerTest, TheFooterButtonIgnoresAnAutomaticAnswerThatWaits) {
    startPlaying();
    TalkLayer* talk = nullptr;
    ASSERT_TRUE(advanceUntil([&] {
        if (roster()->getMessageStatus(0) == MessageStatus::Ready) {
            if (!talk) talk = &openChat(0);
            answerInChat(0, 0);
        }
        return roster()->getMessageStatus(0) == MessageStatus::AutoAnswer;
    }, 600, 5));
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(et::tapNode(inChat("messageButton")));
    EXPECT_FALSE(talk->isChoiceOpen());
}

class SwipeTest : public ChatTest {
protected:
    TalkLayer& openAndSettle() {
        startPlaying();
        EXPECT_TRUE(advanceToQuestion(0));
        return openChat(0);
    }
};

TEST_F(SwipeTest, ReleasedBeyondAHundredWhileMovingRightClosesTheChat) {
    TalkLayer& talk = openAndSettle();
    ASSERT_TRUE(et::drag({200, 300}, {350, 300}));
    runFor(0.2f);
    EXPECT_FALSE(talk.isVisible());
    EXPECT_FALSE(talk.isBuilt());
    EXPECT_FALSE(LayerManager::getInstance()->isTalkLayer());
    EXPECT_EQ(talk.numberOfRunningActions(), 0u);
}

// The character's icon is a button inside the history; a drag that starts on it is still a
// swipe and opens nothing, while a plain tap on it still opens the profile.
TEST_F(SwipeTest, ASwipeStartingOnTheCharactersIconClosesTheChatAndATapStillOpensTheProfile) {
    TalkLayer& talk = openAndSettle();
    engine::Node* icon = et::findByName("messageIcon", talk.messageView(), true);
    ASSERT_NE(icon, nullptr);
    const engine::Vec2 at = et::centreOf(icon);
    ASSERT_TRUE(et::tapNode(icon));
    et::runFrames(1);  // the overlay manager takes the request and shows the card
    ProfileLayer* card = LayerManager::getInstance()->profileLayer();
    ASSERT_TRUE(card->isShowing());
    card->closeProfile();

    // The icon rides along with the dragged chat, so a release still lands on it: a short
    // drag springs back without opening the card, and the next tap opens it again.
    ASSERT_TRUE(et::drag(at, at + engine::Vec2(60, 0)));
    runFor(0.2f);
    EXPECT_TRUE(talk.isVisible());
    EXPECT_FALSE(card->isShowing());
    ASSERT_TRUE(et::tapNode(icon));
    et::runFrames(1);
    ASSERT_TRUE(card->isShowing());
    card->closeProfile();

    ASSERT_TRUE(et::drag(at, at + engine::Vec2(200, 0)));
    runFor(0.2f);
    EXPECT_FALSE(talk.isVisible());
    EXPECT_FALSE(LayerManager::getInstance()->isTalkLayer());
    EXPECT_FALSE(talk.takeProfileRequest());
    EXPECT_FALSE(card->isShowing());
}

TEST_F(SwipeTest, ALastMoveLeftOrAShortDragSpringsBack) {
    TalkLayer& talk = openAndSettle();
    struct Case {
        const char* what;
        std::vector<float> xs;
    };
    const Case cases[] = {{"last move left", {250, 350, 330}}, {"released at 80", {240, 280}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        et::touchDown({200, 300});
        for (float x : c.xs) et::touchMove({x, 300});
        EXPECT_GT(talk.position().x, 0.0f);
        et::touchUp({c.xs.back(), 300});
        runFor(0.15f);
        EXPECT_FLOAT_EQ(talk.position().x, 0.0f);
        EXPECT_TRUE(talk.isVisible());
        EXPECT_TRUE(talk.isBuilt());
    }
}

TEST_F(SwipeTest, ACancelledTouchSpringsBackAndNeverCloses) {
    TalkLayer& talk = openAndSettle();
    et::touchDown({200, 300});
    et::touchMove({300, 300});
    et::touchMove({380, 300});
    ASSERT_FLOAT_EQ(talk.position().x, 180.0f);
    et::touchCancel({380, 300});
    runFor(0.15f);
    EXPECT_FLOAT_EQ(talk.position().x, 0.0f);
    EXPECT_TRUE(talk.isVisible());
    EXPECT_TRUE(talk.isBuilt());
}

TEST_F(TalkLayerTest, TheWheelScrollsTheHistory) {
    startPlaying();
    TalkLayer* talk = nullptr;
    ASSERT_TRUE(advanceUntil([&] {
        if (roster()->getMessageStatus(0) != MessageStatus::Ready) return false;
        if (!talk) talk = &openChat(0);
        if (talk->contentHeight() > 1200) return true;
        answerInChat(0, 0);
        return false;
    }, 400));
    engine::ScrollView* view = talk->messageView();
    const float bottom = view->innerContainerPosition().y;
    ASSERT_TRUE(et::turnWheel({320, 500}, 2));  // towards the top: older entries
    EXPECT_LT(view->innerContainerPosition().y, bottom);
}

TEST_F(SwipeTest, NoSwipeBeforeTheSlideInEnds) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    LayerManager::getInstance()->showTalkLayer(0);
    et::runFrames(2);
    TalkLayer& talk = chat();
    ASSERT_FALSE(talk.isSwipeEnabled());
    et::touchDown({200, 300});
    et::touchMove({400, 300});
    et::touchUp({400, 300});
    runFor(0.3f);
    EXPECT_TRUE(talk.isVisible());
    EXPECT_FLOAT_EQ(talk.position().x, 0.0f);
}

TEST_F(TalkLayerTest, BackButtonSlidesTheChatAwayAndEmptiesIt) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    ASSERT_TRUE(et::tapNode(inChat("backButton")));
    runFor(0.05f);
    EXPECT_GT(talk.position().x, 0.0f);
    runFor(0.15f);
    EXPECT_FALSE(talk.isVisible());
    EXPECT_EQ(talk.childCount(), 0u);
    // Reopening right away is not blocked by anything left running.
    LayerManager::getInstance()->showTalkLayer(0);
    EXPECT_TRUE(talk.isBuilt());
}

TEST_F(TalkLayerTest, EscapeClosesThePanelThenTheMailThenTheChat) {
    startPlaying();
    TalkLayer* talk = nullptr;
    // Up to the first mail that waits, answering along the way in the open chat.
    ASSERT_TRUE(advanceUntil([&] {
        if (roster()->getMessageStatus(0) == MessageStatus::Ready) {
            if (!talk) talk = &openChat(0);
            answerInChat(0, 0);
        }
        return roster()->getMessageStatus(0) == MessageStatus::Mail;
    }));
    ASSERT_NE(talk, nullptr);
    et::runFrames(2);
    ASSERT_TRUE(et::tapNode(et::findByName("mailCard0", talk->messageView())));
    ASSERT_NE(talk->mailViewer(), nullptr);
    ASSERT_TRUE(advanceToQuestion(0));
    // The mail's blocker covers the footer; the panel opens under it.
    talk->massageBtnCallback(TalkLayer::ChoiceRequest::open());
    ASSERT_TRUE(talk->isChoiceOpen());

    EXPECT_TRUE(et::pressKey(engine::Key::Escape));
    EXPECT_FALSE(talk->isChoiceOpen());
    EXPECT_NE(talk->mailViewer(), nullptr);
    EXPECT_TRUE(et::pressKey(engine::Key::Back));
    EXPECT_EQ(talk->mailViewer(), nullptr);
    EXPECT_TRUE(talk->isVisible());
    EXPECT_TRUE(et::pressKey(engine::Key::Escape));
    runFor(0.2f);
    EXPECT_FALSE(talk->isVisible());
    EXPECT_FALSE(talk->goBack());  // nothing left to close: the key goes on to the main screen
}

TEST_F(TalkLayerTest, ANewEntryScrollsToTheBottomOnlyWhenThePlayerWasThere) {
    startPlaying();
    TalkLayer* talk = nullptr;
    // A list taller than the view, with a question waiting.
    ASSERT_TRUE(advanceUntil([&] {
        if (roster()->getMessageStatus(0) != MessageStatus::Ready) return false;
        if (!talk) talk = &openChat(0);
        if (talk->contentHeight() > 1600) return true;
        answerInChat(0, 0);
        return false;
    }, 600));
    engine::ScrollView* view = talk->messageView();

    // At the bottom (where an answer leaves the list): the next entry is brought into view.
    ASSERT_TRUE(answerInChat(0, 0));
    int before = talk->contentHeight();
    ASSERT_TRUE(advanceUntil([&] { return talk->contentHeight() != before; }));
    EXPECT_FLOAT_EQ(view->innerContainerPosition().y, -1.0f);

    // Reading the top: the same entries stay in view when the next one arrives.
    ASSERT_TRUE(advanceToQuestion(0));
    ASSERT_TRUE(answerInChat(0, 0));
    view->jumpToTop();
    before = talk->contentHeight();
    ASSERT_TRUE(advanceUntil([&] { return talk->contentHeight() != before; }));
    EXPECT_FLOAT_EQ(view->innerContainerPosition().y, view->contentSize().height - view->innerContainerSize().height);
}

// A host whose video readiness flips at every question, as a host loading videos on timers
// may answer from one build to the next.
class FlippingVideoHost : public vntest::ScreenHost {
public:
    int asks = 0;
    bool isUnionVideoReady() override { return ++asks % 2 == 1; }
};

TEST_F(TalkLayerTest, VideoReadinessIsAskedOncePerBuildAndTheOfferFollowsIt) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    ASSERT_TRUE(answerInChat(0, 1));  // affection 20: the video offer depends on readiness
    FlippingVideoHost flipping;
    Host::setInstance(&flipping);
    for (int build = 0; build < 4; ++build) {
        SCOPED_TRACE(build);
        const int asksBefore = flipping.asks;
        const bool ready = (asksBefore + 1) % 2 == 1;  // what this build's one question hears
        talk.setupScrollView(true);
        EXPECT_EQ(flipping.asks, asksBefore + 1);
        EXPECT_EQ(et::findByName("videoPrompt", talk.messageView()) != nullptr, ready);
    }
    Host::setInstance(&host);
}

// Every time stamp keeps a visible gap to its bubble: after a character's bubble, before
// a player's, whether the bubble is narrowed to a short text or not.
TEST_F(TalkLayerTest, TimeStampsKeepAVisibleGapToTheirBubbles) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    for (int answer = 0; answer < 3 && !roster()->isFinish(0); ++answer) {
        ASSERT_TRUE(answerInChat(0, 0));
        ASSERT_TRUE(advanceToQuestion(0));
    }
    runFor(2.5f);
    // Each entry's nodes are siblings in its row, the bubble before its time stamp.
    int messages = 0, answers = 0;
    engine::Rect bubble;
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
        for (const auto& child : node.children()) {
            if (child->name() == "bubble" || child->name() == "answerBubble") bubble = child->boundingBox();
            if (child->name() == "bubbleTime") {
                ++messages;
                EXPECT_GE(child->boundingBox().minX() - bubble.maxX(), 4.0f) << et::textOf(child.get());
            }
            if (child->name() == "answerBubbleTime") {
                ++answers;
                EXPECT_GE(bubble.minX() - child->boundingBox().maxX(), 4.0f) << et::textOf(child.get());
            }
            walk(*child);
        }
    };
    walk(*talk.messageView()->innerContainer());
    EXPECT_GE(messages, 3);
    EXPECT_GE(answers, 3);
}

}  // namespace
