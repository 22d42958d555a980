// A player action is saved whole or not at all. For each action a child process runs it on a
// saved game and is stopped at its first, second, ... store write (the store's write
// observer, so every single write is hit, not a random moment); the reopened file must then
// hold either the state before the action or the state after it, never a mixture.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "GameEngine/DataManager.h"
#include "Story/MessageStatus.h"
#include "StoryTestSupport.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"

namespace storytest {
namespace {

using engine::KeyValueStore;
using Rows = std::map<std::string, std::string>;

std::string storePath() { return engine::FileSystem::writableDir() + KeyValueStore::kFileName; }

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every row of the store file as SQLite reads it after a crash (the journal replayed).
Rows rowsOnDisk() {
    Rows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr) == SQLITE_OK)
            while (sqlite3_step(select) == SQLITE_ROW)
                rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return rows;
}

// Which keys differ between two states, for the failure message.
std::string differences(const Rows& a, const Rows& b) {
    std::string out;
    for (const auto& [key, value] : a)
        if (!b.count(key) || b.at(key) != value) out += " " + key;
    for (const auto& [key, value] : b)
        if (!a.count(key)) out += " +" + key;
    return out;
}

class ActionCommitTest : public StoryTest {
protected:
    struct Action {
        const char* name;
        // Brings the saved game to where the action can be taken (runs in the test process).
        std::function<void()> prepare;
        // The action itself, in a child on the reopened saved game.
        std::function<void()> act;
    };

    // Runs `action` in a child that is stopped at store write `stopAt` (0: never); the child
    // reports how many writes it made. Returns whether it was stopped.
    bool runChild(const Action& action, int stopAt, int* writes) {
        for (const char* suffix : {"-wal", "-shm"}) std::remove((storePath() + suffix).c_str());
        std::ofstream(storePath(), std::ios::binary | std::ios::trunc) << fileBefore_;
        int report[2];
        EXPECT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            engine::Random::seed(21);
            roster();  // the saved game opened as at a launch
            int count = 0;
            KeyValueStore::setWriteObserverForTests([&] {
                if (++count == stopAt) raise(SIGKILL);
            });
            action.act();
            KeyValueStore::setWriteObserverForTests(nullptr);
            const bool sent = write(report[1], &count, sizeof count) == static_cast<ssize_t>(sizeof count);
            _exit(sent ? 0 : 1);
        }
        close(report[1]);
        int status = 0;
        waitpid(child, &status, 0);
        if (writes && read(report[0], writes, sizeof *writes) != static_cast<ssize_t>(sizeof *writes)) *writes = -1;
        close(report[0]);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    void checkWholeOrNothing(const Action& action) {
        SCOPED_TRACE(action.name);
        restart();
        KeyValueStore::resetForTests();
        engine::Clock::setNow(kStart);
        startRoute("F");
        action.prepare();
        // A launch over the prepared game, so the child's own set-up writes nothing new.
        restart();
        engine::Random::seed(21);
        roster();
        restart();
        fileBefore_ = readBytes(storePath());
        const Rows before = rowsOnDisk();

        int writes = 0;
        ASSERT_FALSE(runChild(action, 0, &writes));
        ASSERT_GT(writes, 0) << "the action saves nothing to check";
        const Rows after = rowsOnDisk();
        ASSERT_NE(before, after);
        int halves = 0;
        for (int stopAt = 1; stopAt <= writes; ++stopAt) {
            ASSERT_TRUE(runChild(action, stopAt, nullptr)) << "write " << stopAt;
            const Rows found = rowsOnDisk();
            halves += found == before || found == after ? 0 : 1;
            EXPECT_TRUE(found == before || found == after)
                << "stopped at write " << stopAt << " of " << writes << "; differs from before in"
                << differences(before, found) << "; from after in" << differences(after, found);
        }
        std::printf("%s: stopped at each of %d writes, %d left half the action on disk\n", action.name, writes, halves);
    }

    // Ticks until conversation i waits with an entry of `status` (getMessageStatus).
    void playUntilStatus(int i, MessageStatus status) {
        ASSERT_TRUE(play(i, [](int) { return 0; }, [&] { return roster().getMessageStatus(i) == status; }));
    }

    std::string fileBefore_;
};

TEST_F(ActionCommitTest, EveryPlayerActionIsOnDiskWholeOrNotAtAllWhereverTheProcessStops) {
    const Action actions[] = {
        {"an answer that ends the conversation's question",
         [this] { ASSERT_TRUE(runUntil([this] { return conversation(0).messageReady(); }, 60000)); },
         [this] { answer(0, 1); }},
        {"an automatic answer given by the tick",
         [this] { playUntilStatus(0, MessageStatus::AutoAnswer); },
         [this] {
             engine::Clock::advance(15);
             tick();
         }},
        {"a mail's end when it is opened",
         [this] { playUntilStatus(0, MessageStatus::Mail); },
         [this] { roster().readed(0, true, true, currentMailNumber(0)); }},
        {"an arrival that ends at once (monologue)",
         [this] {
             ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getAnswered(0) == 3; }));
         },
         [this] {
             engine::Clock::advance(15);
             tick();
         }},
        {"the double-speed reward",
         [this] { runFor(1000); },
         [this] { roster().rewardProcess(false); }},
        {"the affection reward", [this] { runFor(10); },
         [this] { roster().motionReward(0); }},
        {"a restart of a conversation",
         [this] { ASSERT_TRUE(play(0, [](int) { return 0; }, [&] { return roster().getAnswered(0) >= 2; })); },
         [this] { roster().switchOrRetry(1); }},
        {"a route switch", [this] { runFor(100); },
         [this] { roster().switchOrRetry(-1); }},
    };
    for (const Action& action : actions) {
        checkWholeOrNothing(action);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace storytest
