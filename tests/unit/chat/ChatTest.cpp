/*
 * Moves a chat test through the story by advancing engine::Clock and running frames, then reading
 * the roster and the overlay manager afresh. A test starts the main scene first, moves on to a
 * question, opens that character's chat and answers there by tapping named nodes, since taps look
 * inside the talk layer.
 */
#include "ChatTest.h"

#include <gtest/gtest.h>

#include "Chat/TalkLayer.h"
#include "GameEngine/LocaleManager.h"
#include "Main/LayerManager.h"
#include "Main/MainScene.h"
#include "Story/GameDataManager.h"
#include "Story/StoryEntry.h"
#include "engine/Clock.h"
#include "engine/testing/EngineTesting.h"

namespace vntest {

namespace et = engine::testing;

void ChatTest::startPlaying(const std::string& language, const std::string& gender, long long secondsAgo) {
    // The start is written as clock time minus secondsAgo, so 3600 begins the story an hour back;
    // it has to be saved before the language change and the scene that follow.
    saveFinishedFirstRun(gender, "Alan", language, static_cast<long long>(engine::Clock::now()) - secondsAgo);
    // As the first-run scene does on its language choice: the document follows the saved code.
    LocaleManager::getInstance()->changeLanguage();
    mainScene = runMainScene();
    ASSERT_NE(mainScene, nullptr);
}

bool ChatTest::advanceUntil(const std::function<bool()>& done, int steps, int stepSeconds) {
    for (int m = 0; m < steps; ++m) {
        if (done()) return true;
        engine::Clock::advance(stepSeconds);
        // The roster may deliver on the second frame; the third lets the chat poll it.
        et::runFrames(3);
    }
    // The loop tests before each step, so only this check sees what the last step brought.
    return done();
}

bool ChatTest::advanceToQuestion(int i) {
    GameDataManager* roster = GameDataManager::getInstance();
    return advanceUntil([roster, i] {
        if (roster->isFinish(i)) return true;
        const MessageStatus status = roster->getMessageStatus(i);
        if (status == MessageStatus::Mail) {
            int mail = 0;
            // Counts the mails among the answered entries, which gives the waiting mail's index:
            // after two earlier mails it is 2.
            for (int k = 0; k < roster->getAnswered(i); ++k)
                if (StoryEntry::parse(roster->getQ(i, k, false)).marker == "mail") ++mail;
            TalkLayer* talk = LayerManager::getInstance()->talkLayer();
            if (talk->isVisible() && talk->isBuilt() && talk->characterIndex() == i) {
                talk->mailBtnCallback(mail);
                talk->closeBtnCallback(TalkLayer::CloseTarget::Mail);
            } else {
                roster->readed(i, true, true, mail);
            }
            // False makes advanceUntil step the clock again, and the status is read anew.
            return false;
        }
        return status == MessageStatus::Ready;
    });
}

TalkLayer& ChatTest::openChat(int i) {
    LayerManager::getInstance()->showTalkLayer(i);
    runFor(0.25f);
    return chat();
}

TalkLayer& ChatTest::chat() { return *LayerManager::getInstance()->talkLayer(); }

int ChatTest::placeOf(int i, int choice) {
    const MessageManager& conversation = GameDataManager::getInstance()->conversation(i);
    for (int place = 0; place < 3; ++place)
        if (conversation.choiceAt(place) == choice) return place;
    return -1;
}

engine::Node* ChatTest::inChat(const std::string& name) { return et::findByName(name, &chat()); }

bool ChatTest::answerInChat(int i, int choice) {
    if (!et::tapNode(inChat("messageButton"))) return false;
    et::runFrames(1);
    // Looked up with the panel already open, because the button names carry the place and not the
    // choice.
    const int place = placeOf(i, choice);
    if (!et::tapNode(inChat("choice" + std::to_string(place)))) return false;
    et::runFrames(1);
    return true;
}

}  // namespace vntest
