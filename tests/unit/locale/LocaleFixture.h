#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameEngine/DataManager.h"
#include "GameEngine/LocaleManager.h"
#include "TestEnvironment.h"
#include "engine/FileSystem.h"

/// The fixture language documents of tests/data/locale_fixture as the assets, a device
/// locale of the test's choosing and fresh saved-data and locale singletons.
class LocaleTest : public vntest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* saved = std::getenv("LC_ALL");
        savedLocale_ = saved ? saved : "";
        hadLocale_ = saved != nullptr;
        useFixtureDocuments();
        setDeviceLocale("ja_JP.UTF-8");
        DataManager::resetForTests();
        LocaleManager::resetForTests();
    }
    void TearDown() override {
        LocaleManager::resetForTests();
        DataManager::resetForTests();
        if (hadLocale_)
            setenv("LC_ALL", savedLocale_.c_str(), 1);
        else
            unsetenv("LC_ALL");
        EngineTest::TearDown();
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

private:
    std::string savedLocale_;
    bool hadLocale_ = false;
};
