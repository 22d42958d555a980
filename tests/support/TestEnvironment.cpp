/*
 * Gives each test a known process and puts back what the test changed. Set-up resets everything,
 * notes the environment variables, then installs its own folder, store, clock, random seed and log
 * sink; tear-down resets again, restores the variables and removes the folder. The log queries
 * read the lines the sink has gathered.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

#include "ProcessState.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace vntest {

namespace {
// An unset variable differs from an empty one, hence `had`: it is removed again rather than set to
// "".
void restoreVariable(const char* name, bool had, const std::string& value) {
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}
}  // namespace

std::string makeTempDir() {
    // mkdtemp overwrites the X's in place, so this has to be a writable array and not a pointer to
    // a literal.
    char pattern[] = "/tmp/vntest-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) + "/" : std::string("/tmp/");
}

std::string EngineTest::useFixtureForEveryLanguage(const std::string& fixture) const {
    const std::string text = engine::FileSystem::readString(std::string(VN_TEST_DATA_DIR) + "/" + fixture);
    EXPECT_FALSE(text.empty()) << fixture;
    const std::string root = writableDir_ + "resources/";
    std::filesystem::create_directories(root);
    for (const char* language : {"en", "ja", "sh", "zh"})
        EXPECT_TRUE(engine::FileSystem::writeFile(root + "localized_" + language + ".json", text)) << language;
    engine::FileSystem::setResourceRoot(root);
    return root;
}

void EngineTest::SetUp() {
    resetProcessState();
    for (SavedVariable& variable : savedVariables_) {
        const char* value = std::getenv(variable.name);
        variable.had = value != nullptr;
        // Copied into a string because a later setenv may invalidate getenv's pointer.
        variable.value = value ? value : "";
    }
    writableDir_ = makeTempDir();
    engine::FileSystem::setWritableDir(writableDir_);
    engine::FileSystem::setResourceRoot(VN_RESOURCE_DIR);
    engine::KeyValueStore::resetForTests();
    engine::Clock::setNow(1767225600);  // 2026-01-01 00:00:00 UTC
    engine::Random::seed(1);
    logLines_.clear();
    // Installed last, so lines logged earlier in set-up are not captured.
    engine::Log::setSink([this](const std::string& line) { logLines_.push_back(line); });
}

void EngineTest::TearDown() {
    resetProcessState();
    for (const SavedVariable& variable : savedVariables_) restoreVariable(variable.name, variable.had, variable.value);
    // Makes the C library take up the restored TZ.
    tzset();
    const std::string command = "rm -rf '" + writableDir_ + "'";
    // "/tmp/vntest-Ab12Cd/" passes this prefix test; makeTempDir's fallback "/tmp/" does not, so
    // the shared folder is never deleted.
    if (writableDir_.rfind("/tmp/vntest-", 0) == 0) (void)std::system(command.c_str());
}

bool EngineTest::logged(const std::string& line) const {
    for (const auto& l : logLines_)
        if (l == line) return true;
    return false;
}

bool EngineTest::loggedContaining(const std::string& part) const {
    for (const auto& l : logLines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace vntest
