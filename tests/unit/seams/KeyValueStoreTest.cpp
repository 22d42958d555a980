/*
 * Exercises the shared store through typed reads and writes, a close and reopen, and a killed
 * process. A write is visible to reads at once but lasts only once flushed, so both persistence
 * tests leave one value unflushed and expect it gone. After closeShared, the next call to shared()
 * works from what the file holds.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "TestEnvironment.h"
#include "engine/KeyValueStore.h"

using engine::KeyValueStore;

class KeyValueStoreTest : public vntest::EngineTest {};

TEST_F(KeyValueStoreTest, TypedValuesWithDefaults) {
    auto& store = KeyValueStore::shared();
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.getInt("missing", 7), 7);
    EXPECT_TRUE(store.getBool("missing", true));
    EXPECT_FLOAT_EQ(store.getFloat("missing", 0.25f), 0.25f);

    store.setString("name", u8"\u3055\u304f\u3089");
    store.setInt("count", -42);
    store.setBool("on", false);
    store.setFloat("volume", 0.8f);
    EXPECT_EQ(store.getString("name"), u8"\u3055\u304f\u3089");
    EXPECT_EQ(store.getInt("count"), -42);
    EXPECT_FALSE(store.getBool("on", true));
    EXPECT_FLOAT_EQ(store.getFloat("volume"), 0.8f);

    // Text that does not parse as a number counts as a missing value: the read gives the default
    // 3, neither 0 nor the earlier -42.
    store.setString("count", "not a number");
    EXPECT_EQ(store.getInt("count", 3), 3);
}

TEST_F(KeyValueStoreTest, FlushedValuesSurviveAReopenAndUnflushedOnesDoNot) {
    auto& store = KeyValueStore::shared();
    store.setString("kept", "yes");
    store.setInt("removed", 1);
    ASSERT_TRUE(store.flush());
    store.remove("removed");
    ASSERT_TRUE(store.flush());
    store.setString("lost", "never flushed");
    KeyValueStore::closeShared();

    auto& reopened = KeyValueStore::shared();
    EXPECT_EQ(reopened.getString("kept"), "yes");
    EXPECT_FALSE(reopened.has("removed"));
    EXPECT_FALSE(reopened.has("lost"));
}

TEST_F(KeyValueStoreTest, FlushedValueSurvivesAKilledProcess) {
    // Let go of the store before forking, so that the child opens the file itself and does not
    // share the parent's open database.
    KeyValueStore::closeShared();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto& store = KeyValueStore::shared();
        store.setString("answered_M_0", "3");
        if (!store.flush()) _exit(2);
        store.setString("unflushed", "x");
        const char byte = 1;
        (void)write(ready[1], &byte, 1);
        pause();  // killed here, mid-session
        _exit(0);
    }
    char byte = 0;
    // Blocks until the child has flushed one value and set the other, so the kill cannot come too
    // early.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Death by signal shows that no orderly close ran which could have written the last value.
    ASSERT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);

    auto& store = KeyValueStore::shared();
    EXPECT_EQ(store.getString("answered_M_0"), "3");
    EXPECT_FALSE(store.has("unflushed"));
}
