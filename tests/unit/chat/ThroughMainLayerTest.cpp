// The chat as the player reaches it: from the talk list, with the dialog answers and the
// rewarded video carried out by the main layer half a second later.
#include <gtest/gtest.h>

#include "Chat/TalkLayer.h"
#include "ChatTest.h"
#include "DialogManager.h"
#include "Gallery/GiftLayer.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/AdsManager.h"
#include "Main/LayerManager.h"
#include "Story/GameDataManager.h"
#include "engine/Label.h"
#include "engine/StringUtils.h"
#include "engine/testing/EngineTesting.h"
#include "engine/ui/ScrollView.h"

namespace {

namespace et = engine::testing;
using vntest::ChatTest;

GameDataManager* roster() { return GameDataManager::getInstance(); }

class ThroughMainLayerTest : public ChatTest {
protected:
    TalkLayer& openFromTalkList() {
        EXPECT_TRUE(et::tapNode(et::findByName("tab1")));
        et::runFrames(1);
        EXPECT_TRUE(et::tapNode(et::findByName("talkRow0")));
        runFor(0.25f);
        return chat();
    }
};

TEST_F(ThroughMainLayerTest, TheChatsVideoOfferPaysThisCharacterAndFlashesTheHeart) {
    host.videoReady = true;
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openFromTalkList();
    ASSERT_TRUE(talk.isVisible());
    ASSERT_EQ(talk.characterIndex(), 0);
    ASSERT_TRUE(answerInChat(0, 1));  // 50 -> 20: the offer shows
    runFor(2.5f);
    ASSERT_TRUE(et::tapNode(et::findByName("videoPrompt", talk.messageView())));
    DialogManager::onClickYes();
    runFor(0.6f);
    ASSERT_EQ(host.count("showUnionVideo"), 1);
    AdsManager::onAdsVideoStarted();
    AdsManager::onAdsVideoReward();
    AdsManager::onAdsVideoClosed();
    EXPECT_EQ(roster()->getMotion(0), 50);
    runFor(1.2f);  // the heart animation comes about a second after the close
    EXPECT_NE(inChat("headerFlashPlus"), nullptr);
    EXPECT_EQ(et::findByName("answerEffectPlus", talk.messageView()), nullptr);
}

TEST_F(ThroughMainLayerTest, AYesToTheGoodEndingOpensItsGiftEvenWhenTheChatClosedMeanwhile) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openFromTalkList();
    while (!roster()->isFinish(0)) {
        ASSERT_TRUE(advanceToQuestion(0));
        if (!roster()->isFinish(0)) {
            ASSERT_TRUE(answerInChat(0, 0));
        }
    }
    runFor(1.0f);
    ASSERT_TRUE(et::tapNode(et::findByName("endCard", talk.messageView())));
    // The player closes the chat before the answer is carried out: the yes still belongs to
    // the ending it was asked about.
    DialogManager::onClickYes();
    talk.closeBtnCallback(TalkLayer::CloseTarget::Chat);
    runFor(0.6f);
    EXPECT_TRUE(LayerManager::getInstance()->giftLayer()->isVisible());
    EXPECT_EQ(LayerManager::getInstance()->giftLayer()->character(), 0);
    EXPECT_TRUE(roster()->isFinish(0));
}

// A finished conversation at the two sides of the good ending's threshold: the end card, the
// ending dialog and what its yes carries out (the gift at 80, the retry at 79).
TEST_F(ThroughMainLayerTest, TheEndingTurnsGoodAtEightyNotSeventyNine) {
    struct Case {
        int motion;
        const char* cardStart;
        const char* dialogTitle;
        bool good;
    };
    for (const Case& c : {Case{79, "BAD END\n", "BAD END..", false}, Case{80, "Congratulations!\n", "Congratulations ! ", true}}) {
        SCOPED_TRACE(c.motion);
        TearDown();
        SetUp();
        startPlaying();
        ASSERT_TRUE(advanceToQuestion(0));
        while (!roster()->isFinish(0)) {
            ASSERT_TRUE(advanceToQuestion(0));
            if (!roster()->isFinish(0)) roster()->checkAnswer(0, placeOf(0, 0));
        }
        DataManager::getInstance()->saveData(engine::format("motion_%s_0", roster()->castCode().c_str()), c.motion, true);
        resetGameSingletons();
        mainScene = runMainScene();
        ASSERT_EQ(roster()->getMotion(0), c.motion);
        ASSERT_TRUE(roster()->isFinish(0));
        TalkLayer& talk = openFromTalkList();
        runFor(1.0f);

        auto* card = dynamic_cast<engine::Label*>(et::findByName("endText", talk.messageView()));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->string().rfind(c.cardStart, 0), 0u) << card->string();
        ASSERT_TRUE(et::tapNode(et::findByName("endCard", talk.messageView())));
        ASSERT_FALSE(host.calls.empty());
        EXPECT_EQ(host.calls.back().rfind(std::string("showYNDialog ") + c.dialogTitle + "|", 0), 0u) << host.calls.back();

        DialogManager::onClickYes();
        runFor(0.6f);
        EXPECT_EQ(LayerManager::getInstance()->giftLayer()->isVisible(), c.good);
        // The bad ending's yes starts the conversation again; the good one's keeps it ended.
        EXPECT_EQ(roster()->isFinish(0), c.good);
    }
}

}  // namespace
