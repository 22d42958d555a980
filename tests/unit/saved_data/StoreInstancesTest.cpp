// Two copies of the game on one saved game: the second waits briefly for the file, then
// runs in memory and says that another process holds it, so the host can refuse to start
// it. Neither copy may ever take the file for damaged or lose it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "TestEnvironment.h"
#include "engine/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

// Exit codes a child reports its store's state with.
int codeOf(const KeyValueStore& store) {
    switch (store.state()) {
        case KeyValueStore::State::Open: return 10;
        case KeyValueStore::State::HeldByAnotherProcess: return 11;
        case KeyValueStore::State::Unavailable: return 12;
    }
    return 13;
}

int exitCodeOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class StoreInstancesTest : public vntest::EngineTest {};

TEST_F(StoreInstancesTest, ASecondProcessIsToldTheStoreIsHeld) {
    const std::string path = writableDir() + "store.sqlite";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        KeyValueStore store(path);
        store.setString("answered_M_0", "3");
        const char state = store.flush() ? 1 : 0;
        (void)write(ready[1], &state, 1);
        pause();
        _exit(0);
    }
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 1);

    const auto start = std::chrono::steady_clock::now();
    {
        KeyValueStore second(path);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(second.heldByAnotherProcess());
        EXPECT_FALSE(second.isOpen());
        EXPECT_TRUE(second.damagedCopyPath().empty());
        EXPECT_TRUE(logged("KeyValueStore: " + path + " is in use by another process; values are kept in memory only."));
        // A brief wait, not a hang: the host shows its message promptly.
        EXPECT_LT(waited, std::chrono::seconds(3));
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    // Once the first copy is gone the file opens, with what it saved.
    KeyValueStore after(path);
    EXPECT_EQ(after.state(), KeyValueStore::State::Open);
    EXPECT_EQ(after.getString("answered_M_0"), "3");
}

TEST_F(StoreInstancesTest, TwoCopiesStartedTogetherNeverBothLoseTheFile) {
    const std::string path = writableDir() + "store.sqlite";
    {
        KeyValueStore seed(path);
        seed.setString("SelectLanguage", "sh");
        ASSERT_TRUE(seed.flush());
    }
    for (int pair = 0; pair < 3; ++pair) {
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(go[1]);
                char byte;
                (void)read(go[0], &byte, 1);  // both start at once
                KeyValueStore store(path);
                if (store.isOpen() && store.getString("SelectLanguage") != "sh") _exit(20);
                // The copy with the file holds it past the other's wait, as a running game does.
                if (store.isOpen()) usleep(1500 * 1000);
                _exit(codeOf(store));
            }
        }
        close(go[0]);
        close(go[1]);  // the end of the pipe releases both
        const int first = exitCodeOf(children[0]);
        const int second = exitCodeOf(children[1]);
        SCOPED_TRACE("pair " + std::to_string(pair));
        // One copy has the file, the other knows it is held.
        EXPECT_TRUE((first == 10 && second == 11) || (first == 11 && second == 10)) << first << " " << second;
    }
    KeyValueStore after(path);
    EXPECT_EQ(after.getString("SelectLanguage"), "sh");
    EXPECT_TRUE(after.damagedCopyPath().empty());
}

}  // namespace
