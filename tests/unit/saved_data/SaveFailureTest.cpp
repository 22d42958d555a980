// Saves that cannot reach the disk must reach the game: the store says so, keeps the values
// and retries them; the player is told once a session. Tests run as root, where file modes
// stop nothing, so the failures here are real ones whoever runs them: a page cap on the file
// (SQLite's own "database or disk is full"), a store path whose folder is a plain file, and
// a read-only file and folder opened from a child in a user namespace of its own, where root
// of the test is nobody and the modes apply.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "TestEnvironment.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/testing/EngineTesting.h"

namespace {

using engine::KeyValueStore;

const std::string kBig(8000, 'x');  // larger than a page, so each value needs new pages

class SaveFailureTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataManager::resetForTests();
        LocaleManager::resetForTests();
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    void TearDown() override {
        LocaleManager::resetForTests();
        DataManager::resetForTests();
        unsetenv("LC_ALL");
        EngineTest::TearDown();
    }
    int linesContaining(const std::string& part) const {
        int n = 0;
        for (const auto& line : logLines()) n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(SaveFailureTest, AFullStoreReportsFailureKeepsTheValuesAndRetriesThem) {
    const std::string path = writableDir() + "full.sqlite";
    {
        KeyValueStore store(path);
        store.setString("before", "1");
        ASSERT_TRUE(store.flush());
        store.limitPagesForTests(1);
        clearLog();
        for (int i = 0; i < 3; ++i) {
            store.setString("big" + std::to_string(i), kBig);
            EXPECT_FALSE(store.flush());
        }
        EXPECT_EQ(store.lastError(), "database or disk is full");
        // One line for the run of failures, naming the file and SQLite's reason.
        EXPECT_EQ(linesContaining("KeyValueStore: flush of " + path + " failed: database or disk is full"), 1);
        EXPECT_EQ(store.getString("big2"), kBig);

        store.limitPagesForTests(0);
        EXPECT_TRUE(store.flush());
        EXPECT_TRUE(store.lastError().empty());
        EXPECT_TRUE(logged("KeyValueStore: flush of " + path + " works again; the kept changes are saved."));
    }
    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.getString("before"), "1");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reopened.getString("big" + std::to_string(i)), kBig);
}

TEST_F(SaveFailureTest, AStoreThatCannotBeCreatedRunsInMemoryAndSaysSo) {
    engine::FileSystem::writeFile(writableDir() + "plain-file", "not a folder");
    const std::string path = writableDir() + "plain-file/store.sqlite";
    KeyValueStore store(path);
    EXPECT_EQ(store.state(), KeyValueStore::State::Unavailable);
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_TRUE(logged("KeyValueStore: cannot open " + path + ": " + store.lastError() +
                       "; the game runs without saving."));
    store.setInt("answered_M_0", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("answered_M_0"), 3);
}

TEST_F(SaveFailureTest, AReadOnlyStoreShowsItsValuesAndSaysItCannotSave) {
    const std::string folder = writableDir() + "read-only/";
    const std::string path = folder + "store.sqlite";
    mkdir(folder.c_str(), 0755);
    {
        KeyValueStore store(path);
        store.setString("answered_M_0", "3");
        ASSERT_TRUE(store.flush());
    }
    chmod(path.c_str(), 0444);
    chmod(folder.c_str(), 0555);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        if (unshare(CLONE_NEWUSER) != 0) _exit(77);
        KeyValueStore store(path);
        store.setString("answered_M_1", "1");
        const bool flushed = store.flush();
        const std::string line = std::to_string(static_cast<int>(store.state())) + "|" + store.getString("answered_M_0") +
                                 "|" + (flushed ? "flushed" : "not flushed") + "|" + store.lastError();
        (void)write(report[1], line.data(), line.size());
        _exit(0);
    }
    close(report[1]);
    std::string line;
    char buffer[512];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) line.append(buffer, got);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    chmod(folder.c_str(), 0755);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no user namespaces here";
    EXPECT_EQ(line, std::to_string(static_cast<int>(KeyValueStore::State::Unavailable)) +
                        "|3|not flushed|the file or its folder is read-only");
    // The file was not touched.
    KeyValueStore after(path);
    EXPECT_FALSE(after.has("answered_M_1"));
}

TEST_F(SaveFailureTest, DataManagerTellsThePlayerOnceAndTheNextSaveCarriesTheKeptValues) {
    auto& director = engine::Director::instance();
    ASSERT_TRUE(director.useOffscreenView(640, 960));
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    director.step(0.0f);

    DataManager& data = *DataManager::getInstance();
    EXPECT_TRUE(loggedContaining("DataManager: saved data in "));
    const std::string title = LocaleManager::getInstance()->getString("TEXT_SAVE_FAILED_TITLE", "");
    const std::string message = LocaleManager::getInstance()->getString("TEXT_SAVE_FAILED_MSG", "");
    ASSERT_NE(title, "TEXT_SAVE_FAILED_TITLE");

    KeyValueStore::shared().limitPagesForTests(1);
    clearLog();
    data.saveData("answered_M_0", kBig, true);
    data.saveData("answered_M_1", kBig, true);
    // What shows the game asks every frame.
    for (int frame = 0; frame < 3; ++frame) data.showPendingNotice();
    EXPECT_EQ(linesContaining("MessageBox: " + title + ": " + message), 1);
    EXPECT_NE(engine::testing::findByText(title), nullptr);
    // The game plays on with what it saved.
    EXPECT_EQ(data.loadData("answered_M_1", std::string(), true), kBig);

    KeyValueStore::shared().limitPagesForTests(0);
    data.saveData("answered_M_2", 7, true);
    KeyValueStore::closeShared();
    DataManager::resetForTests();
    EXPECT_EQ(DataManager::getInstance()->loadData("answered_M_0", std::string(), true), kBig);
    EXPECT_EQ(DataManager::getInstance()->loadData("answered_M_2", 0, true), 7);
}

TEST_F(SaveFailureTest, ANoticeRaisedBeforeAnySceneIsShownOnceWhenOneCanShowIt) {
    // A store that cannot be made, from launch: every save of the start-up fails while no
    // scene exists yet (seven of them once raised a notice nobody ever saw).
    engine::FileSystem::writeFile(writableDir() + "plain-file", "not a folder");
    KeyValueStore::closeShared();
    engine::FileSystem::setWritableDir(writableDir() + "plain-file/");
    DataManager& data = *DataManager::getInstance();
    const std::string title = LocaleManager::getInstance()->getString("TEXT_SAVE_FAILED_TITLE", "");
    for (int i = 0; i < 7; ++i) data.saveData("answered_M_" + std::to_string(i), i, true);
    EXPECT_TRUE(data.saveFailureNotice().pending());
    EXPECT_EQ(linesContaining("MessageBox: "), 0);

    auto& director = engine::Director::instance();
    ASSERT_TRUE(director.useOffscreenView(640, 960));
    director.runWithScene(engine::Scene::create());
    director.step(0.0f);
    // What shows the scenes asks every frame; only the first ask shows it.
    for (int frame = 0; frame < 3; ++frame) data.showPendingNotice();
    data.saveData("answered_M_7", 7, true);
    data.showPendingNotice();
    EXPECT_EQ(linesContaining("MessageBox: " + title), 1);
    EXPECT_NE(engine::testing::findByText(title), nullptr);
    EXPECT_FALSE(data.saveFailureNotice().pending());

    KeyValueStore::closeShared();
    engine::FileSystem::setWritableDir(writableDir());
}

TEST_F(SaveFailureTest, WithoutAStoreTheLogDoesNotClaimSavedData) {
    engine::FileSystem::writeFile(writableDir() + "plain-file", "not a folder");
    KeyValueStore::closeShared();
    engine::FileSystem::setWritableDir(writableDir() + "plain-file/");
    clearLog();
    DataManager::getInstance();
    EXPECT_FALSE(loggedContaining("DataManager: saved data in"));
    EXPECT_TRUE(loggedContaining("DataManager: no saved data at "));
    EXPECT_TRUE(loggedContaining("the game runs without saving"));
    KeyValueStore::closeShared();
    engine::FileSystem::setWritableDir(writableDir());
}

}  // namespace
