#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "Story/GameDataManager.h"
#include "Story/MessageManager.h"
#include "TestEnvironment.h"

namespace storytest {

/// First play of the route under test: the fixed clock of the test environment.
constexpr int64_t kStart = 1767225600;

/// A story test: the fixture language document as the only document, fresh saved data,
/// the clock at kStart and no roster yet.
class StoryTest : public vntest::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes `fileName` (below tests/data) the language document of every language.
    void useDocument(const std::string& fileName);
    /// Saves the player's gender and the first play of that route at `firstPlay`.
    void startRoute(const std::string& playerGender, int64_t firstPlay = kStart);
    GameDataManager& roster() { return *GameDataManager::getInstance(); }
    MessageManager& conversation(int i) { return roster().conversation(i); }
    /// One frame of the main tick.
    void tick() { roster().process(1.0f / 60); }
    /// Moves the clock one second at a time for `seconds`, one frame per second.
    void runFor(int64_t seconds);
    /// Runs frames second by second until `done` holds (at most `limit` seconds); whether it did.
    template <typename Done>
    bool runUntil(Done done, int64_t limit = 86400);
    /// Runs second by second (at most `limit` seconds) until `stop` holds, answering each
    /// question of conversation i with the choice position `choose(slot)` as soon as it
    /// arrives and opening each mail; whether `stop` was reached.
    bool play(int i, const std::function<int(int slot)>& choose, const std::function<bool()>& stop,
              int64_t limit = 86400);
    /// The mail number of conversation i's current entry (mails before it).
    int currentMailNumber(int i);
    /// A restart of the game: the roster and saved-data singletons are rebuilt and the store
    /// is reopened from its file.
    void restart();
    /// The place (0..2) where choice position `choice` is offered in conversation i.
    int placeOf(int i, int choice);
    /// Answers the waiting question of conversation i with choice position `choice`.
    bool answer(int i, int choice) { return roster().checkAnswer(i, placeOf(i, choice)); }
    /// The local stamp ("%04d%02d%02d%02d%02d%02d") of an epoch time.
    static std::string stamp(int64_t epochSeconds);
    /// The saved (deciphered) text under `key`, or `fallback`.
    static std::string saved(const std::string& key, const std::string& fallback = "<none>");
};

template <typename Done>
bool StoryTest::runUntil(Done done, int64_t limit) {
    for (int64_t s = 0; s < limit; ++s) {
        if (done()) return true;
        runFor(1);
    }
    return done();
}

}  // namespace storytest
