// The saved game is the player's own: the store, its journal (exclusive locking keeps no
// shared-memory file), its lock and its backup are
// readable by their owner only, in a folder only the owner may enter.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "TestEnvironment.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

mode_t modeOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 07777;
    return info.st_mode & 07777;
}

class StoreFilePermissionsTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        vntest::EngineTest::SetUp();
        previousMask_ = ::umask(022);  // the usual mask, under which files are made world-readable
    }
    void TearDown() override {
        ::umask(previousMask_);
        vntest::EngineTest::TearDown();
    }
    mode_t previousMask_ = 0;
};

TEST_F(StoreFilePermissionsTest, TheSavedGameIsMadeReadableByItsOwnerOnly) {
    const std::string folder = writableDir() + "player/saved/";
    engine::FileSystem::setWritableDir(folder);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(writableDir() + "player"), 0755u) << "only the game's own folder is closed";

    const std::string path = folder + KeyValueStore::kFileName;
    KeyValueStore store(path);
    ASSERT_TRUE(store.isOpen());
    store.setString("answered_M_0", "3");
    ASSERT_TRUE(store.flush());
    for (const std::string suffix : {"", "-wal", ".lock", ".backup"})
        EXPECT_EQ(modeOf(path + suffix), 0600u) << path + suffix;
}

TEST_F(StoreFilePermissionsTest, FilesOfAnEarlierVersionLoseTheOthersRights) {
    const std::string path = writableDir() + "old.sqlite";
    {
        KeyValueStore store(path);
        store.setString("answered_M_0", "3");
        ASSERT_TRUE(store.flush());
    }
    for (const std::string suffix : {"", ".lock", ".backup"}) ::chmod((path + suffix).c_str(), 0644);
    KeyValueStore store(path);
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.getString("answered_M_0"), "3");
    for (const std::string suffix : {"", "-wal", ".lock", ".backup"})
        EXPECT_EQ(modeOf(path + suffix), 0600u) << path + suffix;
}

}  // namespace
