/*
 * Prepares the fixture and the save data for the story tests and drives the game through simulated
 * time. SetUp installs the default document, startRoute then saves the player's route, and runFor
 * or play moves the clock and the game on together.
 */
#include "StoryTestSupport.h"

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "engine/Clock.h"
#include "engine/LocalTimeText.h"
#include "engine/KeyValueStore.h"
#include "engine/StringUtils.h"

namespace storytest {

void StoryTest::SetUp() {
    vntest::EngineTest::SetUp();
    useDocument("story_fixture.json");
}

void StoryTest::TearDown() { vntest::EngineTest::TearDown(); }

void StoryTest::useDocument(const std::string& fileName) {
    // A fixture that cannot be read or written leaves the game's data as it was.
    const bool failedBefore = HasFailure();
    useFixtureForEveryLanguage(fileName);
    if (HasFailure() && !failedBefore) return;
    LocaleManager::resetForTests();
    GameDataManager::resetForTests();
}

void StoryTest::startRoute(const std::string& playerGender, int64_t firstPlay) {
    DataManager::getInstance()->saveData("gender", playerGender, true);
    DataManager::getInstance()->saveData("FirstPlayTime_" + playerGender, std::to_string(firstPlay), true);
}

// Every second gets its own tick, so the game sees no jumps in time. Zero or less does nothing.
void StoryTest::runFor(int64_t seconds) {
    for (int64_t s = 0; s < seconds; ++s) {
        engine::Clock::advance(1);
        tick();
    }
}

// The stop condition is asked before each step. Answering or reading a mail uses up a turn of the
// limit without a call to runFor, and the last check covers the final turn.
bool StoryTest::play(int i, const std::function<int(int slot)>& choose, const std::function<bool()>& stop,
                     int64_t limit) {
    for (int64_t s = 0; s <= limit; ++s) {
        if (stop()) return true;
        const MessageStatus status = roster().getMessageStatus(i);
        if (status == MessageStatus::Ready) {
            answer(i, choose(conversation(i).answerSlot()));
            continue;
        }
        if (status == MessageStatus::Mail) {
            roster().readed(i, true, true, currentMailNumber(i));
            continue;
        }
        runFor(1);
    }
    return stop();
}

// The mails before the waiting entry are counted, which is that mail's own number, starting from
// 0.
int StoryTest::currentMailNumber(int i) { return conversation(i).mailsBefore(conversation(i).answered()); }

// Drops the managers and closes the store without erasing it, so the next access has to work from
// what was saved.
void StoryTest::restart() {
    GameDataManager::resetForTests();
    DataManager::resetForTests();
    engine::KeyValueStore::closeShared();
}

// Finds where the shuffle put a choice. If it is nowhere, the failure is recorded and the caller
// goes on with place 0.
int StoryTest::placeOf(int i, int choice) {
    for (int place = 0; place < 3; ++place)
        if (conversation(i).choiceAt(place) == choice) return place;
    ADD_FAILURE() << "choice " << choice << " is not offered";
    return 0;
}

std::string StoryTest::stamp(int64_t epochSeconds) { return engine::LocalTimeText::stamp(epochSeconds); }

std::string StoryTest::saved(const std::string& key, const std::string& fallback) {
    return DataManager::getInstance()->loadData(key, fallback, true);
}

}  // namespace storytest
