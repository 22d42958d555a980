#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vntest {

/// The one per-test environment every fixture derives from: everything the engine and the
/// game keep process-wide is reset before and after each test (resetProcessState), so tests
/// pass in any order in one process. On top: a fresh temporary writable folder, the project's
/// Resources/ as the resource root, a fresh empty key-value store, a fixed clock, a seeded
/// random generator, a captured log, and LC_ALL and TZ as they were before the test.
/// Derive a fixture from it, or use it directly with TEST_F; a derived fixture keeps no reset
/// list of its own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Every log line written since SetUp.
    const std::vector<std::string>& logLines() const { return logLines_; }
    /// Whether some line equals `line` exactly.
    bool logged(const std::string& line) const;
    /// Whether some line contains `part`.
    bool loggedContaining(const std::string& part) const;
    void clearLog() { logLines_.clear(); }

    /// The temporary writable folder (ends in '/').
    const std::string& writableDir() const { return writableDir_; }
    /// Makes the test data file `fixture` every language's document, in a resource folder of
    /// this test's own that becomes the resource root; returns that folder (ending in '/').
    std::string useFixtureForEveryLanguage(const std::string& fixture) const;

private:
    struct SavedVariable {
        const char* name;
        bool had = false;
        std::string value;
    };

    std::vector<std::string> logLines_;
    std::string writableDir_;
    /// Environment variables tests change (the device locale, the time zone).
    SavedVariable savedVariables_[2] = {{"LC_ALL", false, {}}, {"TZ", false, {}}};
};

/// A fresh temporary folder (ends in '/').
std::string makeTempDir();

}  // namespace vntest
