/*
 * Gives each test a known starting state and undoes it afterwards. SetUp points the engine's file,
 * storage, clock, random and queue services at fixed values, and its log sink fills the list that
 * logged and loggedContaining search.
 */
#include "TestEnvironment.h"

#include <cstdlib>

#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Random.h"

namespace vntest {

std::string makeTempDir() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vntest-XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? std::string(made) + "/" : std::string("/tmp/");
}

void EngineTest::SetUp() {
    writableDir_ = makeTempDir();
    engine::FileSystem::setWritableDir(writableDir_);
    engine::FileSystem::setResourceRoot(VN_RESOURCE_DIR);
    engine::FileSystem::clearSearchPaths();
    engine::KeyValueStore::resetForTests();
    engine::Clock::setNow(1767225600);  // 2026-01-01 00:00:00 UTC
    engine::Random::seed(1);
    engine::MainThreadQueue::clear();
    logLines_.clear();
    engine::Log::setSink([this](const std::string& line) { logLines_.push_back(line); });
}

void EngineTest::TearDown() {
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    engine::Log::clearSink();
    engine::KeyValueStore::closeShared();
    engine::Clock::useSystemTime();
    const std::string command = "rm -rf '" + writableDir_ + "'";
    // If mkdtemp failed, the folder is plain "/tmp/", which does not match this prefix and so is
    // not deleted.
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
