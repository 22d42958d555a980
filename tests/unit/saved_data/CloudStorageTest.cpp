/*
 * Drives DataManager through its storage modes and checks where each save ends up: the key-value
 * store, the cloud document or nowhere. A cloud save goes from DataManager to the services kit,
 * which writes a file at once and queues the outcome, so the listener hears nothing until
 * MainThreadQueue::drain() runs. DataManager, the kit and the store are shared by the whole
 * process, so the fixture resets the manager and detaches its listener around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/DataManager.h"
#include "GameEngine/DesktopServicesKit.h"
#include "GameEngine/ServicesKit.h"
#include "TestEnvironment.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/MainThreadQueue.h"

namespace {

// Both callbacks write lastError, so after a drain it holds the outcome of the latest report, be
// it a save or a load.
struct CloudResults : ServicesKitListener {
    void onCloudSaveResult(bool success, const std::string& error) override {
        saves.push_back(success);
        lastError = error;
    }
    void onCloudDataLoaded(const std::string& data, const std::string& error) override {
        loaded = data;
        lastError = error;
    }
    std::vector<bool> saves;
    std::string loaded;
    std::string lastError;
};

class StorageModeTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataManager::resetForTests();
        data = DataManager::getInstance();
        ServicesKit::shared().setListener(&results);
        // Creating the manager writes log lines of its own; dropping them lets tests compare
        // logLines() as a whole.
        clearLog();
    }
    void TearDown() override {
        // The kit holds a pointer to a member of this fixture, so it must let go before the
        // fixture is destroyed.
        ServicesKit::shared().setListener(nullptr);
        DataManager::resetForTests();
        EngineTest::TearDown();
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

    DataManager* data = nullptr;
    CloudResults results;
};

// Only entering cloud mode writes a line, so the count stays at 1 after the repeated call and
// after the change to Database.
TEST_F(StorageModeTest, SwitchingToCloudLogsOnceAndTheSameModeLogsNothing) {
    data->setStorageMode(StorageMode::Local);
    EXPECT_TRUE(logLines().empty());
    data->setStorageMode(StorageMode::Cloud);
    data->setStorageMode(StorageMode::Cloud);
    EXPECT_EQ(logLines(), std::vector<std::string>{"DataManager: Load cloud data."});
    data->setStorageMode(StorageMode::Database);
    EXPECT_EQ(logLines().size(), 1u);
}

// Values are kept as strings in one JSON object. Saving score again changes 10 to 11 in its first
// place, ahead of name, and each save pushes the full object. Loads in this mode do not read that
// object back: they return the caller's default.
TEST_F(StorageModeTest, CloudModeCollectsValuesAndPushesTheWholeDocument) {
    data->setStorageMode(StorageMode::Cloud);
    data->saveData("score", 10, true);
    data->saveData("name", std::string("Aoi \"A\""), true);
    data->saveData("score", 11, true);

    EXPECT_TRUE(logged("DataManager: json to cloud {\"score\":\"10\"}"));
    EXPECT_TRUE(logged("DataManager: json to cloud {\"score\":\"11\",\"name\":\"Aoi \\\"A\\\"\"}"));
    EXPECT_FALSE(store().has("score"));
    EXPECT_EQ(data->loadData("score", 3, true), 3);
    EXPECT_EQ(data->loadData("name", std::string("d"), true), "d");

    // The desktop kit keeps the last pushed document and reports each save later.
    EXPECT_EQ(engine::FileSystem::readString(DesktopServicesKit::cloudFilePath("TestCloud")),
              "{\"score\":\"11\",\"name\":\"Aoi \\\"A\\\"\"}");
    EXPECT_TRUE(results.saves.empty());
    engine::MainThreadQueue::drain();
    EXPECT_EQ(results.saves, (std::vector<bool>{true, true, true}));
}

// The text that a load delivers is handed to a new manager, so the value can only come from the
// file and not from the first manager's memory.
TEST_F(StorageModeTest, CloudDocumentReadsBackThroughTheKit) {
    data->setStorageMode(StorageMode::Cloud);
    data->saveData("level", 4, true);
    ServicesKit::shared().loadGame("TestCloud");
    engine::MainThreadQueue::drain();
    EXPECT_EQ(results.lastError, "");

    DataManager::resetForTests();
    data = DataManager::getInstance();
    data->onLoadGameData(results.loaded);
    EXPECT_TRUE(logged("DataManager:: onLoadGameData {\"level\":\"4\"}"));
    ASSERT_TRUE(data->cloudDocument().IsObject());
    EXPECT_STREQ(data->cloudDocument()["level"].GetString(), "4");
}

// Slashes and dots are dropped from the save name, so "Nothing/../here" becomes "Nothinghere" and
// the path stays directly inside the writable folder.
TEST_F(StorageModeTest, LoadingAMissingCloudSaveReportsAnError) {
    ServicesKit::shared().loadGame("Nothing/../here");
    engine::MainThreadQueue::drain();
    EXPECT_NE(results.lastError, "");
    EXPECT_EQ(DesktopServicesKit::cloudFilePath("Nothing/../here"), writableDir() + "cloud-Nothinghere.json");
}

TEST_F(StorageModeTest, CloudSaveThatCannotBeWrittenReportsFailure) {
    // A plain file stands where a folder is needed, so nothing can be written below it, whatever
    // rights the user running the test has.
    engine::FileSystem::writeFile(writableDir() + "blocker", "x");
    engine::FileSystem::setWritableDir(writableDir() + "blocker/sub");
    data->setStorageMode(StorageMode::Cloud);
    data->saveData("k", 1, true);
    engine::MainThreadQueue::drain();
    engine::FileSystem::setWritableDir(writableDir());
    EXPECT_EQ(results.saves, std::vector<bool>{false});
    EXPECT_NE(results.lastError, "");
}

TEST_F(StorageModeTest, OutcomeOfACloudSaveIsLogged) {
    data->onSaveGameData(true);
    data->onSaveGameData(false);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"DataManager:: onSaveGameData success.",
                                                     "DataManager:: onSaveGameData failed."}));
}

TEST_F(StorageModeTest, ReceivedCloudDataReplacesTheDocumentOnlyWhenItParses) {
    data->onLoadGameData("{\"a\":\"1\"}");
    data->onLoadGameData("{broken");
    // Offset 1 is the b after the brace, where a quoted name had to start.
    EXPECT_TRUE(logged("Game: Cloud saved data parse error. at offset 1: Missing a name for object member."));
    ASSERT_TRUE(data->cloudDocument().IsObject());
    EXPECT_STREQ(data->cloudDocument()["a"].GetString(), "1");

    // This text parses, so it ends the earlier document although it is no object: the save of b
    // below goes out without a.
    data->onLoadGameData("[1,2]");
    EXPECT_TRUE(logged("Game: Cloud saved data parse json is not an object."));
    // The next cloud save starts a fresh object.
    data->setStorageMode(StorageMode::Cloud);
    data->saveData("b", 2, true);
    EXPECT_TRUE(logged("DataManager: json to cloud {\"b\":\"2\"}"));
}

TEST_F(StorageModeTest, CloudSavesAddToReceivedData) {
    data->onLoadGameData("{\"a\":\"1\"}");
    data->setStorageMode(StorageMode::Cloud);
    // A bool is stored as "1", and the last argument, false here, leaves the cloud text as plain
    // as true does.
    data->saveData("b", true, false);
    EXPECT_TRUE(logged("DataManager: json to cloud {\"a\":\"1\",\"b\":\"1\"}"));
}

TEST_F(StorageModeTest, DatabaseModeDropsSavesAndLoadsGiveDefaults) {
    store().setString("kept", "raw");
    data->setStorageMode(StorageMode::Database);
    data->saveData("new", 5, true);
    data->saveData("kept", std::string("changed"), false);
    EXPECT_FALSE(store().has("new"));
    EXPECT_EQ(store().getString("kept"), "raw");
    EXPECT_EQ(data->loadData("kept", std::string("d"), false), "d");
    EXPECT_EQ(data->loadData("new", 9, true), 9);
    // The calls that name a place ignore the current mode: the local one still reads the store,
    // while the cloud and database ones give an empty string instead of the default "d".
    EXPECT_EQ(data->loadDataLocal("kept", "d", false), "raw");
    EXPECT_EQ(data->loadDataCloud("kept", "d"), "");
    EXPECT_EQ(data->loadDataDatabase("kept", "d"), "");
}

// The value 7 matches none of the modes used here. The save still reaches the store, enciphered
// although the last argument is false, and the load gives the default 1. Back in Local mode, a
// load with true deciphers the same entry to 5.
TEST_F(StorageModeTest, AnUnknownModeStoresEncipheredAndLoadsDefaults) {
    data->setStorageMode(static_cast<StorageMode>(7));
    data->saveData("k", 5, false);
    ASSERT_TRUE(store().has("k"));
    EXPECT_NE(store().getString("k"), "5");
    EXPECT_EQ(data->loadData("k", 1, true), 1);
    data->setStorageMode(StorageMode::Local);
    EXPECT_EQ(data->loadData("k", 1, true), 5);
}

}  // namespace
