#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "TestEnvironment.h"
#include "engine/FileSystem.h"

/// The fixture language documents of tests/data/locale_fixture as the assets and a device
/// locale of the test's choosing (EngineTest restores LC_ALL and resets the singletons).
class LocaleTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixtureDocuments();
        setDeviceLocale("ja_JP.UTF-8");
    }

    static std::string fixtureDir() { return std::string(VN_TEST_DATA_DIR) + "/locale_fixture"; }
    static void useFixtureDocuments() { engine::FileSystem::setResourceRoot(fixtureDir()); }
    static void setDeviceLocale(const char* locale) { setenv("LC_ALL", locale, 1); }

    /// A resource root in the writable folder holding only the documents given.
    void useDocuments(std::initializer_list<std::pair<const char*, std::string>> documents) {
        const std::string root = writableDir() + "assets/";
        std::filesystem::create_directories(root);
        for (const auto& [name, text] : documents) engine::FileSystem::writeFile(root + name, text);
        engine::FileSystem::setResourceRoot(root);
    }

    /// Builds the locale manager now and forgets the lines its construction logged.
    void startQuietly() {
        locale();
        clearLog();
    }

    LocaleManager& locale() { return *LocaleManager::getInstance(); }
    DataManager& data() { return *DataManager::getInstance(); }
};
