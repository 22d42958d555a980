#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vntest {

/// Per-test environment: a fresh temporary writable folder, the project's Resources/ as the
/// resource root, a fresh empty key-value store, a fixed clock and a captured log.
/// Derive a fixture from it, or use it directly with TEST_F.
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

private:
    std::vector<std::string> logLines_;
    std::string writableDir_;
};

/// A fresh temporary folder (ends in '/').
std::string makeTempDir();

}  // namespace vntest
