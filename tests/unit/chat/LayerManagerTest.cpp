// The overlay manager: the main node it hangs the overlays on, the slide-in, the profile
// the chat asks for, and the dialog subjects the session carries out over it.
#include <gtest/gtest.h>

#include "Chat/TalkLayer.h"
#include "ChatTest.h"
#include "DialogManager.h"
#include "DialogSubject.h"
#include "Game.h"
#include "Gallery/GiftLayer.h"
#include "Gallery/ProfileLayer.h"
#include "GameEngine/DataManager.h"
#include "Main/LayerManager.h"
#include "Main/MainScene.h"
#include "ScreenDialogs.h"
#include "Story/GameDataManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/testing/EngineTesting.h"

namespace {

namespace et = engine::testing;
using vntest::ChatTest;

GameDataManager* roster() { return GameDataManager::getInstance(); }

class LayerManagerTest : public ChatTest {};

TEST_F(LayerManagerTest, ASecondMainSceneTakesTheOverlaysAndAFreedOneIsNotKept) {
    startPlaying();
    LayerManager* manager = LayerManager::getInstance();
    engine::Node* first = manager->getMainNode();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->talkLayer()->parent(), first);
    EXPECT_EQ(manager->giftLayer()->parent(), first);
    EXPECT_EQ(manager->talkLayer()->localZOrder(), 5);

    // A second main scene made while the first still runs (two quick confirms).
    auto second = MainScene::scene();
    ASSERT_NE(second, nullptr);
    engine::Node* secondLayer = manager->getMainNode();
    ASSERT_NE(secondLayer, first);
    EXPECT_EQ(manager->talkLayer()->parent(), secondLayer);
    EXPECT_EQ(manager->giftLayer()->parent(), secondLayer);
    engine::Director::instance().replaceScene(second);
    second.reset();
    et::runFrames(2);
    EXPECT_EQ(manager->getMainNode(), secondLayer);

    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    EXPECT_TRUE(talk.isVisible());
    EXPECT_TRUE(talk.isSwipeEnabled());

    // Once the main scene is gone, nothing is shown on it.
    engine::Director::instance().replaceScene(engine::Scene::create());
    et::runFrames(2);
    EXPECT_EQ(manager->getMainNode(), nullptr);
    manager->showProfileLayer(true, 0);
    EXPECT_FALSE(manager->profileLayer()->isShowing());
    DataManager::getInstance()->saveData("reviewSee", 1, true);
    manager->process(1.0f / 60.0f);
    EXPECT_EQ(DataManager::getInstance()->loadData("reviewSee", 0, true), 1);  // tried again later
}

TEST_F(LayerManagerTest, ASecondOpeningDuringTheSlideInIsIgnoredButTheCharacterIsSetAtOnce) {
    startPlaying("", "F", 3600);
    ASSERT_TRUE(advanceToQuestion(0));
    ASSERT_TRUE(advanceToQuestion(2));
    LayerManager* manager = LayerManager::getInstance();
    manager->showTalkLayer(0);
    EXPECT_EQ(manager->currentCharacter(), 0);
    EXPECT_TRUE(manager->isTalkLayer());
    runFor(0.05f);
    manager->showTalkLayer(2);
    EXPECT_EQ(manager->currentCharacter(), 0);
    EXPECT_EQ(manager->talkLayer()->characterIndex(), 0);
    runFor(0.15f);
    EXPECT_FLOAT_EQ(manager->talkLayer()->position().x, 0.0f);
}

TEST_F(LayerManagerTest, AnIconTapOpensThatCharactersProfileOnTheNextFrame) {
    startPlaying();
    ASSERT_TRUE(advanceToQuestion(0));
    TalkLayer& talk = openChat(0);
    LayerManager* manager = LayerManager::getInstance();
    ASSERT_FALSE(manager->profileLayer()->isShowing());
    talk.iconBtnCallback();
    et::runFrames(1);
    EXPECT_TRUE(manager->profileLayer()->isShowing());
    EXPECT_FALSE(talk.takeProfileRequest());
}

TEST_F(LayerManagerTest, DialogSubjectsAreCarriedOutByWhatTheyWereAbout) {
    host.videoReady = true;
    startPlaying();
    // A yes to `subject`, carried out half a second later; whether it played a video.
    const auto videoAfterYes = [this](const DialogSubject& subject) {
        const int before = host.count("showUnionVideo");
        ScreenDialogs::ask(subject, "", "question", "yes", "no");
        DialogManager::onClickYes();
        runFor(0.6f);
        return host.count("showUnionVideo") > before;
    };
    EXPECT_TRUE(videoAfterYes(DialogSubject::mainVideoOffer()));
    EXPECT_TRUE(videoAfterYes(DialogSubject::chatVideoOffer(3)));
    EXPECT_FALSE(videoAfterYes(DialogSubject::rewardNotice()));
    EXPECT_FALSE(videoAfterYes(DialogSubject()));
    // The main screen's offer is a video whatever is on screen when the answer is carried out.
    ASSERT_TRUE(advanceToQuestion(0));
    openChat(0);
    EXPECT_TRUE(videoAfterYes(DialogSubject::mainVideoOffer()));
    // An ending dialog of a conversation that did not end restarts nothing.
    ASSERT_TRUE(answerInChat(0, 0));
    const int answered = roster()->getAnswered(0);
    EXPECT_FALSE(videoAfterYes(DialogSubject::chatEnding(0)));
    EXPECT_EQ(roster()->getAnswered(0), answered);
}

TEST_F(LayerManagerTest, ASecondGiftOpeningWhileTheViewerIsOpenIsIgnored) {
    startPlaying("", "F", 3600);
    LayerManager* manager = LayerManager::getInstance();
    manager->showGiftLayer(2, false);
    EXPECT_TRUE(manager->giftLayer()->isVisible());
    EXPECT_EQ(manager->giftLayer()->character(), 2);
    manager->showGiftLayer(0, false);
    EXPECT_EQ(manager->giftLayer()->character(), 2);
}

}  // namespace
