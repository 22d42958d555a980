#pragma once
#include <string>

#include "ScreenTest.h"

class MainLayer;
class MainScene;
namespace engine {
class Node;
}

namespace vntest {

/// A returning player on the main screen: the saved first run of a "F" player (so the cast
/// is "M") with the first play `secondsAgo` before the fixed clock, then the real main scene.
class MainScreenTest : public ScreenTest {
protected:
    static constexpr long long kNow = 1798000000;  // 2026-12-23, the fixed clock

    void SetUp() override;
    /// Starts the main screen; characters whose first message is due `secondsAgo` after the
    /// first play are unlocked (100000 s unlocks all thirteen).
    MainLayer* startMainScreen(long long secondsAgo, const std::string& language = "");
    /// The node named `name` in the running scene (nullptr when none).
    static engine::Node* named(const std::string& name, bool visibleOnly = false);
    /// Taps the node named `name`; fails the test when it is missing.
    static void tapNamed(const std::string& name);

    MainScene* scene = nullptr;
    MainLayer* layer = nullptr;
};

}  // namespace vntest
